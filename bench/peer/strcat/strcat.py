# A string built by one-character appends.
import sys


def build(n):
    s = ""
    for _ in range(n):
        s += "x"
    return s


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 8_000_000
    print(len(build(n)))


main()
