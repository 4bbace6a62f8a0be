"""Instruments of the two music loops, and the loop-safe room they play in.

All voices are soft-edged on purpose: slow pads, mellow keys, round bass, quiet drums. Music
that runs under a whole session must never poke out above the effects.
"""

import math

import dsp


def pad(freqs, seconds, sr, seed=0):
    """A warm chord: each tone doubled slightly sharp and flat, slow swell and release."""
    total = seconds + 1.2
    n = dsp.frames(total, sr)
    out = dsp.zeros(n)
    for k, f in enumerate(freqs):
        for det in (-0.0025, 0.0025):
            tone = dsp.partials(n, sr, f, (1.0, 0.28, 0.12, 0.05), detune=det, phase_seed=seed + k)
            dsp.mix_into(out, tone, 0, 1.0 / len(freqs))
    env = dsp.env_adsr(n, sr, 0.55, 0.6, 0.8, seconds, 0.45)
    return dsp.lowpass1(dsp.mul(out, env), sr, 3200.0)


def epiano(freq, velocity, sr, seconds=2.2):
    """A soft electric-piano tine (two-operator FM whose brightness fades quickly)."""
    n = dsp.frames(seconds, sr)
    env = dsp.env_exp(n, sr, 0.003, 0.75)
    body = dsp.fm_tone(n, sr, freq, 1.0, 1.4 * velocity + 0.4, 0.12, 0.25, env)
    return dsp.scale(body, velocity)


def marimba(freq, velocity, sr):
    n = dsp.frames(1.1, sr)
    tone = dsp.inharmonic(n, sr, freq, (1.0, 3.93, 9.2), (1.0, 0.22 * velocity, 0.05),
                          (0.32, 0.06, 0.02))
    env = dsp.env_exp(n, sr, 0.0015, 30.0)
    return dsp.scale(dsp.mul(tone, env), velocity)


def flute(freq, seconds, velocity, sr, noise):
    """A breathy sine lead with delayed vibrato, for slow melodies."""
    n = dsp.frames(seconds + 0.3, sr)
    out = []
    ph = 0.0
    vib_delay = dsp.frames(0.18, sr)
    for i in range(n):
        depth = 0.0 if i < vib_delay else min(1.0, (i - vib_delay) / (0.3 * sr)) * 0.0045
        f = freq * (1.0 + depth * math.sin(dsp.TAU * 5.0 * i / sr))
        ph += dsp.TAU * f / sr
        out.append(math.sin(ph) + 0.22 * math.sin(2 * ph) + 0.07 * math.sin(3 * ph))
    breath = dsp.biquad(noise.block(n), sr, "bp", freq * 2.0, 1.5)
    dsp.mix_into(out, breath, 0, 0.05)
    env = dsp.env_adsr(n, sr, 0.07, 0.3, 0.85, seconds, 0.12)
    return dsp.scale(dsp.mul(out, env), velocity)


def bass(freq, seconds, velocity, sr):
    n = dsp.frames(seconds + 0.25, sr)
    tone = dsp.partials(n, sr, freq, (1.0, 0.32, 0.1, 0.04))
    env = dsp.env_adsr(n, sr, 0.018, 0.35, 0.65, seconds, 0.08)
    return dsp.scale(dsp.mul(tone, env), velocity)


def pluck_bass(freq, seconds, velocity, sr, noise):
    n = dsp.frames(seconds + 0.2, sr)
    s = dsp.pluck(n, sr, freq, 0.997, 0.25, noise)
    s = dsp.lowpass1(s, sr, 1100.0)
    env = dsp.env_adsr(n, sr, 0.004, 0.5, 0.6, seconds, 0.06)
    sub = dsp.partials(n, sr, freq, (0.6,))
    return dsp.scale(dsp.mul([a + b for a, b in zip(s, sub)], env), velocity)


def kick(velocity, sr):
    n = dsp.frames(0.35, sr)
    body = dsp.mul(dsp.sine_sweep(n, sr, 140, 48, 0.025), dsp.env_exp(n, sr, 0.001, 0.13))
    return dsp.scale(body, velocity)


def rim(velocity, sr, noise):
    n = dsp.frames(0.25, sr)
    snap = dsp.mul(dsp.biquad(noise.block(n), sr, "bp", 1900, 1.1), dsp.env_exp(n, sr, 0.001, 0.05))
    tone = dsp.mul(dsp.sine_sweep(n, sr, 240, 185, 0.02), dsp.env_exp(n, sr, 0.001, 0.035))
    return [velocity * (1.6 * a + 0.5 * b) for a, b in zip(snap, tone)]


def hat(velocity, sr, noise):
    n = dsp.frames(0.08, sr)
    h = dsp.biquad(noise.block(n), sr, "hp", 7000, 0.8)
    return dsp.scale(dsp.mul(h, dsp.env_exp(n, sr, 0.0008, 0.016)), velocity)


def shaker(velocity, sr, noise):
    n = dsp.frames(0.12, sr)
    h = dsp.biquad(noise.block(n), sr, "bp", 5500, 1.2)
    return dsp.scale(dsp.mul(h, dsp.env_adsr(n, sr, 0.012, 0.03, 0.0, 0.1, 0.01)), velocity)


# --- the room, loop-safe ---------------------------------------------------------------------

def _run_warm(process, loop, warm):
    """Runs a stateful effect over the loop's last `warm` frames and then the whole loop, and
    keeps the second part: the effect's memory at the loop's start is what the loop's end left,
    so the seam carries the tails across exactly as any other point of the loop does."""
    tail = loop[len(loop) - warm:] if warm else []
    return process(tail + loop)[len(tail):]


def _comb(x, delay, feedback, damp):
    buf = [0.0] * delay
    out = []
    i = 0
    store = 0.0
    for v in x:
        y = buf[i]
        store = y + damp * (store - y)
        buf[i] = v + feedback * store
        i = i + 1 if i + 1 < delay else 0
        out.append(y)
    return out


def _allpass(x, delay, gain):
    buf = [0.0] * delay
    out = []
    i = 0
    for v in x:
        b = buf[i]
        y = b - gain * v
        buf[i] = v + gain * b
        i = i + 1 if i + 1 < delay else 0
        out.append(y)
    return out


def reverb_loop(loop, sr, size=0.84, damp=0.35):
    """A small plate (four damped combs into two all-passes) over a loop, tails wrapped."""
    scale_ = sr / 44100.0
    combs = [int(d * scale_) for d in (1557, 1617, 1491, 1422)]
    alls = [int(d * scale_) for d in (556, 441)]

    def process(x):
        acc = dsp.zeros(len(x))
        for d in combs:
            for j, v in enumerate(_comb(x, d, size, damp)):
                acc[j] += 0.25 * v
        for d in alls:
            acc = _allpass(acc, d, 0.5)
        return acc

    return _run_warm(process, loop, min(len(loop), dsp.frames(6.0, sr)))


def echo_loop(loop, sr, seconds, feedback, cutoff):
    """A darkening feedback echo over a loop, tails wrapped."""
    d = dsp.frames(seconds, sr)
    a = 1.0 - math.exp(-dsp.TAU * cutoff / sr)

    def process(x):
        buf = [0.0] * d
        out = []
        i = 0
        lp = 0.0
        for v in x:
            y = buf[i]
            lp += a * (y - lp)
            buf[i] = v + feedback * lp
            i = i + 1 if i + 1 < d else 0
            out.append(lp)
        return out

    return _run_warm(process, loop, min(len(loop), dsp.frames(5.0, sr)))
