# Hash table puts, then gets, keyed by the decimal text of 1..n.
import sys


def run(n):
    h = {}
    for i in range(1, n + 1):
        h[str(i)] = i
    total = 0
    for i in range(1, n + 1):
        total += h[str(i)]
    return total


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 400_000
    print(run(n))


main()
