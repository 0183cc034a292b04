Class Account
  Private mBalance
  Public Owner

  Private Sub Class_Initialize()
    mBalance = 0
    Owner = "nobody"
  End Sub

  Public Property Get Balance()
    Balance = mBalance
  End Property

  Public Property Let Balance(v)
    If v < 0 Then Err.Raise 5
    mBalance = v
  End Property

  Public Sub Deposit(amount)
    mBalance = mBalance + amount
  End Sub

  Public Function Describe()
    Describe = Owner & ":" & Me.Balance
  End Function
End Class

Set a = New Account
WScript.Echo a.Owner, a.Balance
' expect: nobody 0
a.Owner = "ana"
a.Deposit 10
a.Balance = a.Balance + 5
WScript.Echo a.Describe(), TypeName(a), IsObject(a)
' expect: ana:15 Account True
On Error Resume Next
x = a.mBalance
WScript.Echo Err.Number
' expect: 438
Err.Clear
a.Balance = -1
WScript.Echo Err.Number, a.Balance
' expect: 5 15
