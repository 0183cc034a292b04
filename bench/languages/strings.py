s = ""
for i in range(1, 200001):
    s = s + chr(65 + (i % 26))
print(len(s), s[999:1004])
