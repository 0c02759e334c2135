# Cubics and quartics whose roots spread over 1e-12..1e12, with their roots and condition numbers
# computed by mpmath on the double coefficients. Run with a python3 that has mpmath; one polynomial a
# line (roots to 13 digits):
#   n  a0 .. an  kappa_max  re1 im1 .. ren imn
import random
import mpmath as mp

mp.mp.dps = 80
rng = random.Random(20261218)


def root_set(n):
    roots = []
    while len(roots) < n:
        mag = mp.mpf(10) ** rng.uniform(-12, 12)
        if n - len(roots) >= 2 and rng.random() < 0.35:
            ang = rng.uniform(0.05, mp.pi - 0.05)
            z = mag * mp.expj(ang)
            roots += [z, mp.conj(z)]
        else:
            roots.append(mag if rng.random() < 0.5 else -mag)
    return roots


def expand(roots, lead):
    c = [mp.mpc(lead)]
    for r in roots:
        c = [a - r * b for a, b in zip(c + [0], [0] + c)]
    return [float(mp.re(x)) for x in c]


def condition(c, r):
    n = len(c) - 1
    scale = sum(abs(mp.mpf(a)) * abs(r) ** (n - k) for k, a in enumerate(c))
    d = sum(mp.mpf(a) * (n - k) * r ** (n - k - 1) for k, a in enumerate(c[:-1]))
    return scale / (abs(r) * abs(d))


lines = []
while len(lines) < 1000:
    n = 3 if len(lines) < 500 else 4
    lead = (10 ** rng.uniform(-3, 3)) * rng.choice([-1, 1])
    c = expand(root_set(n), lead)
    if any(x == 0.0 or not mp.isfinite(x) for x in c):
        continue
    roots = mp.polyroots([mp.mpf(x) for x in c], maxsteps=2000, extraprec=2000)
    # Newton in high precision so that every root holds its digits.
    p = lambda z: mp.polyval([mp.mpf(x) for x in c], z)
    dp = lambda z: mp.polyval([mp.mpf(x) * (n - k) for k, x in enumerate(c[:-1])], z)
    roots = [r for r in roots]
    for _ in range(5):
        roots = [r - p(r) / dp(r) for r in roots]
    kappa = max(condition(c, r) for r in roots)
    parts = []
    for r in roots:
        r = mp.mpc(r)
        im = mp.im(r)
        if abs(im) <= mp.mpf(10) ** -40 * abs(r):
            im = 0
        parts += [float(mp.re(r)), float(im)]
    lines.append(" ".join([str(n)] + [repr(x) for x in c] + ["%.3e" % float(kappa)] + ["%.13g" % x for x in parts]))

print("\n".join(lines))
