"""CPU times of engine_bench's BM_mpmath_e1 cases in python3's mpmath, for comparison."""
import mpmath

from runtime_bench import best_cpu_time


def main():
    for digits in (15, 30):
        for hundredths in (100, 250, 1000, 3000):
            mpmath.mp.dps = digits
            x = mpmath.mpf(hundredths) / 100
            seconds = best_cpu_time(lambda: mpmath.e1(x))
            print(f"BM_mpmath_e1/{digits}/{hundredths:<5d} {seconds * 1e6:10.2f} us (CPU)")


if __name__ == "__main__":
    main()
