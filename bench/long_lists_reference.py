"""CPU time in python3 of the sums behind long_lists_bench, for comparison (numpy is not assumed).
One body run each, as the procedures define it: exactly rounded sums (math.fsum) of the rounded
products, and the direct DFT sum for a length that is no power of two. The full sizes would take
minutes to hours, so each is timed at a smaller size and scaled by its operation count."""
import cmath
import math
import random

from runtime_bench import best_cpu_time


def convolve(x, h):
    n = len(x) + len(h) - 1
    return [math.fsum(x[k] * h[i - k] for k in range(max(0, i - len(h) + 1), min(i, len(x) - 1) + 1))
            for i in range(n)]


def fir(b, x):
    return [math.fsum(b[k] * x[n - k] for k in range(min(len(b), n + 1))) for n in range(len(x))]


def direct_dft(x):
    n = len(x)
    w = [cmath.exp(-2j * math.pi * m / n) for m in range(n)]
    out = []
    for k in range(n):
        terms = [x[i] * w[(i * k) % n] for i in range(n)]
        out.append(complex(math.fsum(t.real for t in terms), math.fsum(t.imag for t in terms)))
    return out


def main():
    rng = random.Random(20261215)
    sample = lambda n: [rng.uniform(-1.0, 1.0) for _ in range(n)]
    cases = [
        # name, work, measured size, scale to the full size
        ("dft_spectrum 65535 (direct sum)", lambda x=sample(2047): direct_dft(x), (65535 / 2047) ** 2),
        ("linear_convolution 20000 x 20000", lambda x=sample(2000), h=sample(2000): convolve(x, h), 100.0),
        ("fir_filter_output 10000 x 100000", lambda b=sample(1000), x=sample(10000): fir(b, x), 100.0),
    ]
    for name, fn, scale in cases:
        seconds = best_cpu_time(fn, min_seconds=0.5)
        print(f"{name:36s} measured {seconds * 1e3:10.1f} ms at 1/{scale:.0f} of the work, "
              f"full size about {seconds * scale:8.1f} s (CPU)")


if __name__ == "__main__":
    main()
