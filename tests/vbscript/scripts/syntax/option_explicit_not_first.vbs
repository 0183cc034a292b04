x = 1
Option Explicit
' error: 1042
