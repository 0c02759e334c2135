"""CPU times of runtime_bench's operations in python3 on the same data, for comparison."""
import random
import re
import time


def best_cpu_time(fn, min_seconds=1.0):
    """Mean CPU time per call over repeated calls lasting at least min_seconds."""
    fn()
    calls, start = 0, time.process_time()
    while True:
        fn()
        calls += 1
        spent = time.process_time() - start
        if spent >= min_seconds:
            return spent / calls


def main():
    sentence = "the quick brown fox jumps over the lazy dog while singing and dancing "
    text = (sentence * (2**20 // len(sentence) + 1))[: 2**20]
    rng = random.Random(12345)
    floats = [rng.uniform(-1.0, 1.0) for _ in range(10**6)]
    ints = list(range(10**6))
    xs = floats[: 10**5]
    word, ing = r"\w+", r"\b[a-z]+ing\b"
    cases = {
        "BM_sum_floats": lambda: sum(floats),
        "BM_sum_ints": lambda: sum(ints),
        "BM_str_upper": text.upper,
        "BM_str_lower": text.lower,
        "BM_str_split": text.split,
        "BM_re_findall_word": lambda: re.findall(word, text),
        "BM_re_findall_ing": lambda: re.findall(ing, text),
        "BM_format_17g": lambda: [format(x, ".17g") for x in xs],
    }
    for name, fn in cases.items():
        print(f"{name:24s} {best_cpu_time(fn) * 1e6:12.1f} us (CPU)")


if __name__ == "__main__":
    main()
