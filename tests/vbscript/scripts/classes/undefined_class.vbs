Set x = New Missing
' error: 506
