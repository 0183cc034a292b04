parts = []
for i in range(1, 4000001):
    parts.append(chr(65 + (i % 26)))
s = "".join(parts)
print(len(s), s[999:1004])
