Sub Work()
End Sub
Function work()
End Function
' error: 1041
