# Start-up and a single print: the fixed cost under every other row.
print(0)
