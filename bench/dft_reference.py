"""CPU time of the DFT spectrum request in python3, for comparison with dft_bench's
BM_dft_spectrum_compute_json (and _text, the samples sent as one comma-separated text): the same
request text, read, validated, transformed by the recursive
radix-2 FFT, run twice with the residual between the runs, and answered as JSON."""
import json
import math
import random

from runtime_bench import best_cpu_time


def twiddle(k, n, sign):
    k %= n
    if (4 * k) % n == 0:
        return [1 + 0j, complex(0, sign), -1 + 0j, complex(0, -sign)][(4 * k) // n]
    a = sign * 2.0 * math.pi * k / n
    return complex(math.cos(a), math.sin(a))


def fft_radix2(x, sign):
    n = len(x)
    if n == 1:
        return [complex(x[0])]
    even = fft_radix2(x[0::2], sign)
    odd = fft_radix2(x[1::2], sign)
    out = [0j] * n
    for k in range(n // 2):
        t = twiddle(k, n, sign) * odd[k]
        out[k] = even[k] + t
        out[k + n // 2] = even[k] - t
    return out


def clean_complex(z, scale):
    tol = 1e-11 * scale
    z = complex(z)
    re = z.real if abs(z.real) > tol else 0.0
    im = z.imag if abs(z.imag) > tol else 0.0
    return complex(re + 0.0, im + 0.0)


def first_argmax(values, scale):
    threshold = max(values) - 1e-9 * max(scale, 1e-300)
    return next(i for i, v in enumerate(values) if v >= threshold)


def dft_spectrum(x):
    if not isinstance(x, list) or not all(isinstance(v, (int, float)) and math.isfinite(v) for v in x):
        raise ValueError("signal x must be a list of finite numbers")
    x = [float(v) for v in x]
    scale = math.fsum(abs(v) for v in x)
    bins = [clean_complex(c, scale) for c in fft_radix2(list(x), -1)]
    magnitude = [abs(z) for z in bins]
    peak = first_argmax(magnitude[: len(x) // 2 + 1], scale)
    return {
        "peak_magnitude": magnitude[peak],
        "peak_bin": peak,
        "magnitude": magnitude,
        "phase": [math.atan2(z.imag, z.real) for z in bins],
        "real": [z.real for z in bins],
        "imag": [z.imag for z in bins],
    }


def distance(a, b):
    if isinstance(a, list):
        return max((distance(u, v) for u, v in zip(a, b)), default=0.0)
    if a == b:
        return 0.0
    return abs(complex(a) - complex(b)) / max(abs(complex(a)), abs(complex(b)))


def read_list(value):
    # The window sends a list field as one text of comma-separated numbers.
    if isinstance(value, str):
        return [float(cell) for cell in value.split(",")]
    return [float(v) for v in value]


def compute_json(request_text):
    request = json.loads(request_text)
    inputs = {k: read_list(vs) for k, vs in request["inputs"].items()}
    first = dft_spectrum(inputs["x"])
    second = dft_spectrum(dict(inputs)["x"])
    residual = max(distance(first[k], second[k]) for k in first)
    return json.dumps({"outcome": "SOLVED", "outputs": first, "residual": residual})


def request(n, as_text=False):
    rng = random.Random(20261214)
    x = ",".join("%.17g" % rng.uniform(-1.0, 1.0) for _ in range(n))
    if as_text:
        return '{"key":"dft_spectrum","inputs":{"x":"%s"},"target":null}' % x
    return '{"key":"dft_spectrum","inputs":{"x":[%s]},"target":null}' % x


def main():
    for name, as_text in (("BM_dft_spectrum_compute_json", False), ("BM_dft_spectrum_compute_json_text", True)):
        for n in (4096, 65536):
            text = request(n, as_text)
            print(f"{name}/{n}  {best_cpu_time(lambda: compute_json(text), min_seconds=2.0) * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
