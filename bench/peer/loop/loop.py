# Counting loop: one addition and one assignment per pass.
import sys


def count(n):
    s = 0
    for _ in range(n):
        s = s + 1
    return s


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 15_000_000
    print(count(n))


main()
