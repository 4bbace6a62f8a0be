"""Signal building blocks for the sound tool: oscillators, envelopes, filters, noise.

Everything works on plain lists of floats at an explicit sample rate. The noise source is a
seeded xorshift generator of our own, so a run makes the same samples every time.
"""

import math

TAU = 2.0 * math.pi


class Noise:
    """Deterministic white noise in [-1, 1) (xorshift32)."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0

    def block(self, n):
        return [self.next() for _ in range(n)]

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() * 0.5 + 0.5)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def frames(seconds, sr):
    return int(round(seconds * sr))


def zeros(n):
    return [0.0] * n


# --- envelopes -------------------------------------------------------------------------------

def env_exp(n, sr, attack, tau, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant tau (s)."""
    a = max(1, frames(attack, sr))
    h = frames(hold, sr)
    k = math.exp(-1.0 / (tau * sr))
    out = []
    for i in range(min(a, n)):
        out.append((i + 1) / a)
    for _ in range(min(h, n - len(out))):
        out.append(1.0)
    v = 1.0
    while len(out) < n:
        v *= k
        out.append(v)
    return out


def env_adsr(n, sr, attack, decay, sustain, release_at, release):
    """Attack/decay to a sustain level, released (exponentially) from release_at seconds."""
    out = []
    a = max(1, frames(attack, sr))
    kd = math.exp(-1.0 / (max(decay, 1e-4) * sr))
    kr = math.exp(-1.0 / (max(release, 1e-4) * sr))
    r0 = frames(release_at, sr)
    v = 0.0
    for i in range(n):
        if i < r0:
            if i < a:
                v = (i + 1) / a
            else:
                v = sustain + (v - sustain) * kd
        else:
            v *= kr
        out.append(v)
    return out


def fade_edges(x, sr, fade_in=0.0005, fade_out=0.01):
    """Short raised-cosine fades so a clip starts and ends at silence."""
    n = len(x)
    fi = min(n, max(1, frames(fade_in, sr)))
    fo = min(n, max(1, frames(fade_out, sr)))
    for i in range(fi):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


# --- oscillators -----------------------------------------------------------------------------

def sine_sweep(n, sr, f0, f1, glide, phase=0.0):
    """A sine whose frequency moves exponentially from f0 towards f1 with time constant glide."""
    out = []
    k = math.exp(-1.0 / (max(glide, 1e-4) * sr))
    f = f0
    ph = phase
    for _ in range(n):
        out.append(math.sin(ph))
        ph += TAU * f / sr
        f = f1 + (f - f1) * k
    return out


def partials(n, sr, freq, amps, decays=None, detune=0.0, phase_seed=0):
    """Additive tone: harmonic k+1 with amplitude amps[k] and optional decay time decays[k]."""
    out = zeros(n)
    for k, amp in enumerate(amps):
        f = freq * (k + 1) * (1.0 + detune)
        if f >= sr * 0.45 or amp == 0.0:
            continue
        w = TAU * f / sr
        ph = (phase_seed * 0.37 * (k + 1)) % TAU
        d = decays[k] if decays else None
        g = amp
        kd = math.exp(-1.0 / (d * sr)) if d else 1.0
        for i in range(n):
            out[i] += g * math.sin(ph + w * i)
            g *= kd
    return out


def inharmonic(n, sr, freq, ratios, amps, decays):
    """Tone from arbitrary partial ratios (bells, bars, plates), each with its own decay."""
    out = zeros(n)
    for r, amp, d in zip(ratios, amps, decays):
        f = freq * r
        if f >= sr * 0.45:
            continue
        w = TAU * f / sr
        g = amp
        kd = math.exp(-1.0 / (d * sr))
        for i in range(n):
            out[i] += g * math.sin(w * i)
            g *= kd
    return out


def fm_tone(n, sr, freq, ratio, index0, index1, index_tau, amp_env):
    """Two-operator FM: the modulation index falls from index0 to index1 with index_tau."""
    out = []
    wc = TAU * freq / sr
    wm = wc * ratio
    k = math.exp(-1.0 / (index_tau * sr))
    idx = index0 - index1
    for i in range(n):
        out.append(amp_env[i] * math.sin(wc * i + (index1 + idx) * math.sin(wm * i)))
        idx *= k
    return out


def pulse_band(n, sr, freq, duty, max_harm=40):
    """A band-limited pulse wave built from its harmonics (no aliasing)."""
    amps = []
    for k in range(1, max_harm + 1):
        if freq * k >= sr * 0.45:
            break
        amps.append(2.0 / (k * math.pi) * math.sin(math.pi * k * duty))
    out = zeros(n)
    for k, a in enumerate(amps, start=1):
        w = TAU * freq * k / sr
        for i in range(n):
            out[i] += a * math.cos(w * i)
    return out


def pluck(n, sr, freq, damping, brightness, noise):
    """Karplus-Strong string: a noise burst in a delay line with a damped averaging loop."""
    period = sr / freq
    d = max(2, int(period))
    frac = period - d
    line = [noise.next() for _ in range(d + 1)]
    # Soften the excitation: darker plucks sound rounder.
    s = 0.0
    for i in range(len(line)):
        s = s + brightness * (line[i] - s)
        line[i] = s
    out = []
    idx = 0
    size = len(line)
    prev = 0.0
    for _ in range(n):
        a = line[idx]
        b = line[(idx + 1) % size]
        v = a + frac * (b - a)
        out.append(v)
        nv = damping * 0.5 * (v + prev)
        prev = v
        line[idx] = nv
        idx = (idx + 1) % size
    return out


# --- filters ---------------------------------------------------------------------------------

def lowpass1(x, sr, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / sr)
    y = 0.0
    out = []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass1(x, sr, cutoff):
    a = math.exp(-TAU * cutoff / sr)
    out = []
    px = 0.0
    py = 0.0
    for v in x:
        py = a * (py + v - px)
        px = v
        out.append(py)
    return out


def _biquad_coeffs(kind, sr, f, q):
    f = min(max(f, 10.0), sr * 0.45)
    w = TAU * f / sr
    cw = math.cos(w)
    alpha = math.sin(w) / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:  # band pass, 0 dB peak
        b0, b1, b2 = alpha, 0.0, -alpha
    a0 = 1 + alpha
    return b0 / a0, b1 / a0, b2 / a0, (-2 * cw) / a0, (1 - alpha) / a0


def biquad(x, sr, kind, freq, q=0.707, freq_end=None, glide=0.05, block=32):
    """Biquad low/high/band pass; with freq_end the cutoff glides exponentially towards it."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    f = freq
    k = math.exp(-block / (max(glide, 1e-4) * sr)) if freq_end is not None else 1.0
    n = len(x)
    i = 0
    while i < n:
        b0, b1, b2, a1, a2 = _biquad_coeffs(kind, sr, f, q)
        for j in range(i, min(n, i + block)):
            v = x[j]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out.append(y)
        i += block
        if freq_end is not None:
            f = freq_end + (f - freq_end) * k
    return out


# --- combining -------------------------------------------------------------------------------

def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def scale(x, g):
    return [a * g for a in x]


def mix_into(dst, src, at=0, gain=1.0):
    """Adds src into dst starting at frame `at`, clipped to dst's length."""
    end = min(len(dst), at + len(src))
    for i in range(max(0, at), end):
        dst[i] += gain * src[i - at]
    return dst


def mix_circular(dst, src, at, gain=1.0):
    """Adds src into a loop buffer, wrapping past the end so tails fall into the loop's start."""
    n = len(dst)
    for i, v in enumerate(src):
        dst[(at + i) % n] += gain * v
    return dst


def saturate(x, drive):
    """Gentle tanh saturation, level-compensated so small signals keep their gain."""
    return [math.tanh(drive * v) / drive for v in x]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalize(x, target):
    p = peak(x)
    return scale(x, target / p) if p > 0 else x


def remove_dc(x):
    m = sum(x) / len(x) if x else 0.0
    return [v - m for v in x]
