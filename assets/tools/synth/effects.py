"""The game's sound effects: item and figure spawns, hits, the five shots, a button click and
the three blasts.

Each recipe returns mono samples at SR. They are built to be told apart at once: the rifle is
a mid crack with a short room, the sniper a hard crack with a long echo, the shotgun a broad
boom, the pistol a short high snap, the bow a string twang with a whoosh. The blasts sit below the
shots: the bomb a deep boom with a rolling tail, the fire bottle breaking glass and a rush of
flame, the atom bomb a long, slow, shaking roar.
"""

import dsp

SR = 44100


def _n(seconds):
    return dsp.frames(seconds, SR)


def _finish(x, level, fade_out=0.02):
    x = dsp.highpass1(x, SR, 25.0)  # no DC, no sub-rumble the phone speaker cannot play
    x = dsp.normalize(x, level)
    return dsp.fade_edges(x, SR, 0.0004, fade_out)


def _gunshot(seed, length, crack_hp, crack_tau, body_f0, body_f1, body_tau, thump_f0, thump_f1,
             thump_tau, tail_cut, tail_tau, mix, drive):
    """Shared gunshot anatomy: supersonic crack, muzzle blast body, low thump, room tail."""
    noise = dsp.Noise(seed)
    n = _n(length)
    crack = dsp.biquad(noise.block(n), SR, "hp", crack_hp, 0.8)
    crack = dsp.mul(crack, dsp.env_exp(n, SR, 0.0002, crack_tau))
    body = dsp.biquad(noise.block(n), SR, "lp", body_f0, 0.9, freq_end=body_f1, glide=body_tau)
    body = dsp.mul(body, dsp.env_exp(n, SR, 0.0006, body_tau))
    thump = dsp.sine_sweep(n, SR, thump_f0, thump_f1, thump_tau * 0.6)
    thump = dsp.mul(thump, dsp.env_exp(n, SR, 0.001, thump_tau))
    tail = dsp.biquad(noise.block(n), SR, "lp", tail_cut, 0.7)
    tail = dsp.mul(tail, dsp.env_exp(n, SR, 0.012, tail_tau, hold=0.004))
    out = dsp.zeros(n)
    for part, g in zip((crack, body, thump, tail), mix):
        dsp.mix_into(out, part, 0, g)
    return dsp.saturate(dsp.normalize(out, 1.0), drive)


def ak47():
    x = _gunshot(11, 0.42, 1800, 0.006, 6000, 1100, 0.045, 140, 70, 0.05, 1500, 0.11,
                 (0.6, 1.0, 0.3, 0.25), 2.2)
    return _finish(x, 0.93)


def sniper():
    x = _gunshot(23, 1.3, 2400, 0.009, 7000, 800, 0.07, 110, 50, 0.11, 900, 0.32,
                 (1.0, 1.0, 0.45, 0.3), 2.6)
    # A far wall answers twice: delayed, darker copies give the shot its distance.
    echo = dsp.lowpass1(x, SR, 1400.0)
    out = list(x)
    dsp.mix_into(out, echo, _n(0.16), 0.28)
    dsp.mix_into(out, dsp.lowpass1(echo, SR, 900.0), _n(0.37), 0.14)
    return _finish(out, 0.95, 0.08)


def shotgun():
    x = _gunshot(37, 0.85, 1200, 0.005, 3500, 500, 0.09, 100, 45, 0.14, 800, 0.24,
                 (0.45, 1.0, 0.5, 0.4), 3.0)
    return _finish(x, 0.95, 0.06)


def pistol():
    x = _gunshot(41, 0.3, 2600, 0.004, 6500, 1400, 0.022, 200, 110, 0.03, 2200, 0.06,
                 (0.8, 1.0, 0.3, 0.15), 2.0)
    return _finish(x, 0.88)


def bow():
    noise = dsp.Noise(53)
    n = _n(0.55)
    string = dsp.pluck(n, SR, 98.0, 0.992, 0.35, noise)
    string = dsp.mul(string, dsp.env_exp(n, SR, 0.001, 0.12))
    # The string snaps a little sharp and settles: a short upward blip on top of the pluck.
    snap = dsp.mul(dsp.sine_sweep(n, SR, 420, 190, 0.015), dsp.env_exp(n, SR, 0.0005, 0.018))
    whoosh = dsp.biquad(noise.block(n), SR, "bp", 2600, 1.4, freq_end=650, glide=0.09)
    whoosh = dsp.mul(whoosh, dsp.env_adsr(n, SR, 0.03, 0.05, 0.5, 0.08, 0.09))
    out = dsp.zeros(n)
    dsp.mix_into(out, string, 0, 1.0)
    dsp.mix_into(out, snap, 0, 0.35)
    dsp.mix_into(out, whoosh, _n(0.01), 2.2)
    return _finish(out, 0.8, 0.05)


def spawned():
    noise = dsp.Noise(61)
    n = _n(0.26)
    pop = dsp.mul(dsp.sine_sweep(n, SR, 560, 170, 0.035), dsp.env_exp(n, SR, 0.0015, 0.06))
    knock = dsp.biquad(noise.block(n), SR, "bp", 950, 3.0)
    knock = dsp.mul(knock, dsp.env_exp(n, SR, 0.0004, 0.025))
    tick = dsp.mul(dsp.biquad(noise.block(n), SR, "hp", 3000), dsp.env_exp(n, SR, 0.0002, 0.003))
    out = dsp.zeros(n)
    dsp.mix_into(out, pop, 0, 1.0)
    dsp.mix_into(out, knock, 0, 2.0)
    dsp.mix_into(out, tick, 0, 0.25)
    return _finish(out, 0.72)


def ragdoll_hit():
    noise = dsp.Noise(71)
    n = _n(0.34)
    thud = dsp.mul(dsp.sine_sweep(n, SR, 170, 75, 0.05), dsp.env_exp(n, SR, 0.002, 0.08))
    flesh = dsp.biquad(noise.block(n), SR, "lp", 1100, 0.8)
    flesh = dsp.mul(flesh, dsp.env_exp(n, SR, 0.001, 0.04))
    slap = dsp.biquad(noise.block(n), SR, "hp", 1800)
    slap = dsp.mul(slap, dsp.env_exp(n, SR, 0.0003, 0.007))
    out = dsp.zeros(n)
    dsp.mix_into(out, thud, 0, 1.0)
    dsp.mix_into(out, flesh, 0, 2.4)
    dsp.mix_into(out, slap, 0, 0.3)
    return _finish(dsp.saturate(out, 1.5), 0.85)


def robot_hit():
    noise = dsp.Noise(83)
    n = _n(0.62)
    # Partials of a struck steel plate: inharmonic, the high ones dying first.
    clang = dsp.inharmonic(n, SR, 410.0, (1.0, 2.76, 5.40, 8.93, 13.34, 1.51),
                           (1.0, 0.6, 0.35, 0.22, 0.12, 0.4),
                           (0.22, 0.14, 0.08, 0.05, 0.03, 0.18))
    clang = dsp.mul(clang, dsp.env_exp(n, SR, 0.0008, 10.0))
    hit = dsp.biquad(noise.block(n), SR, "bp", 3500, 1.2)
    hit = dsp.mul(hit, dsp.env_exp(n, SR, 0.0002, 0.006))
    body = dsp.mul(dsp.sine_sweep(n, SR, 180, 110, 0.03), dsp.env_exp(n, SR, 0.001, 0.05))
    out = dsp.zeros(n)
    dsp.mix_into(out, clang, 0, 1.0)
    dsp.mix_into(out, hit, 0, 1.2)
    dsp.mix_into(out, body, 0, 0.6)
    return _finish(out, 0.82, 0.05)


def spawned_ragdoll():
    n = _n(0.46)
    out = dsp.zeros(n)
    # A quick rising major arpeggio on a soft mallet: friendly, over in a blink.
    for k, (note, at) in enumerate(((72, 0.0), (76, 0.055), (79, 0.11), (84, 0.165))):
        m = _n(0.46) - _n(at)
        env = dsp.env_exp(m, SR, 0.002, 0.09 if k < 3 else 0.16)
        tone = dsp.partials(m, SR, dsp.midi_hz(note), (1.0, 0.0, 0.12, 0.0, 0.05))
        dsp.mix_into(out, dsp.mul(tone, env), _n(at), 0.8 if k < 3 else 1.0)
    return _finish(out, 0.62, 0.04)


def spawned_robot():
    n = _n(0.48)
    out = dsp.zeros(n)
    # Three square-ish bleeps over a power-up sweep: unmistakably a machine booting.
    for note_hz, at, length in ((660.0, 0.0, 0.05), (990.0, 0.075, 0.05), (1320.0, 0.15, 0.11)):
        m = _n(length)
        tone = dsp.pulse_band(m, SR, note_hz, 0.3, 12)
        env = dsp.env_adsr(m, SR, 0.002, 0.02, 0.7, length - 0.012, 0.004)
        dsp.mix_into(out, dsp.mul(tone, env), _n(at), 0.5)
    m = _n(0.34)
    sweep = dsp.fm_tone(m, SR, 160.0, 2.0, 2.5, 0.5, 0.2,
                        dsp.env_adsr(m, SR, 0.01, 0.1, 0.6, 0.22, 0.05))
    sweep_up = dsp.sine_sweep(m, SR, 180, 720, 0.12)
    dsp.mix_into(out, dsp.mul(sweep, dsp.env_exp(m, SR, 0.01, 0.2)), 0, 0.35)
    dsp.mix_into(out, dsp.mul(sweep_up, dsp.env_adsr(m, SR, 0.02, 0.1, 0.5, 0.25, 0.04)), 0, 0.3)
    out = dsp.lowpass1(out, SR, 6000.0)
    return _finish(out, 0.6, 0.03)


def click():
    noise = dsp.Noise(97)
    n = _n(0.05)
    tone = dsp.mul(dsp.sine_sweep(n, SR, 2100, 1500, 0.01), dsp.env_exp(n, SR, 0.0003, 0.006))
    tick = dsp.mul(dsp.biquad(noise.block(n), SR, "bp", 4000, 2.0), dsp.env_exp(n, SR, 0.0001, 0.002))
    out = dsp.zeros(n)
    dsp.mix_into(out, tone, 0, 1.0)
    dsp.mix_into(out, tick, 0, 0.6)
    return _finish(out, 0.5, 0.01)


def _blast(seed, length, crack_tau, body_f0, body_f1, body_tau, thump_f0, thump_f1, thump_tau,
           rumble_cut, rumble_tau, rumble_hold, mix, drive):
    """Shared blast anatomy: a short crack, a burst of low noise whose cutoff falls, a sub
    thump, and a rumble that rolls on after it (the ground and the air answering)."""
    noise = dsp.Noise(seed)
    n = _n(length)
    crack = dsp.biquad(noise.block(n), SR, "hp", 1500, 0.7)
    crack = dsp.mul(crack, dsp.env_exp(n, SR, 0.0003, crack_tau))
    body = dsp.biquad(noise.block(n), SR, "lp", body_f0, 0.9, freq_end=body_f1, glide=body_tau)
    body = dsp.mul(body, dsp.env_exp(n, SR, 0.002, body_tau, hold=0.01))
    thump = dsp.sine_sweep(n, SR, thump_f0, thump_f1, thump_tau * 0.5)
    thump = dsp.mul(thump, dsp.env_exp(n, SR, 0.003, thump_tau))
    rumble = dsp.biquad(dsp.biquad(noise.block(n), SR, "lp", rumble_cut, 0.8), SR, "lp", rumble_cut, 0.8)
    rumble = dsp.mul(rumble, dsp.env_adsr(n, SR, 0.04, 0.2, 0.6, rumble_hold, rumble_tau))
    out = dsp.zeros(n)
    for part, g in zip((crack, body, thump, rumble), mix):
        dsp.mix_into(out, dsp.normalize(part, 1.0), 0, g)
    return dsp.saturate(dsp.normalize(out, 1.0), drive)


def explosion():
    x = _blast(101, 1.6, 0.012, 3200, 260, 0.16, 95, 38, 0.22, 320, 0.35, 0.18,
               (0.35, 1.0, 0.8, 0.45), 2.4)
    return _finish(x, 0.93, 0.25)


def fire_explosion():
    noise = dsp.Noise(113)
    n = _n(1.4)
    # The bottle breaks first: a few bright, inharmonic glass partials that die within 0.2 s,
    # scattered over a crunch of high noise.
    glass = dsp.inharmonic(n, SR, 2350.0, (1.0, 1.47, 2.13, 2.91, 3.72),
                           (1.0, 0.8, 0.6, 0.45, 0.3), (0.09, 0.07, 0.05, 0.04, 0.03))
    glass = dsp.mul(glass, dsp.env_exp(n, SR, 0.0005, 10.0))
    crunch = dsp.biquad(noise.block(n), SR, "hp", 3500, 0.8)
    crunch = dsp.mul(crunch, dsp.env_exp(n, SR, 0.0003, 0.03))
    # Then the fuel catches: a rush of band-passed noise that opens up to a mid roar.
    whoosh = dsp.biquad(noise.block(n), SR, "bp", 250, 0.8, freq_end=800, glide=0.15)
    whoosh = dsp.lowpass1(whoosh, SR, 2500.0)
    whoosh = dsp.mul(whoosh, dsp.env_adsr(n, SR, 0.12, 0.3, 0.55, 0.6, 0.25))
    thump = dsp.mul(dsp.sine_sweep(n, SR, 120, 55, 0.05), dsp.env_exp(n, SR, 0.003, 0.12))
    out = dsp.zeros(n)
    dsp.mix_into(out, dsp.normalize(glass, 1.0), 0, 0.35)
    dsp.mix_into(out, dsp.normalize(crunch, 1.0), 0, 0.45)
    dsp.mix_into(out, dsp.normalize(whoosh, 1.0), _n(0.03), 1.0)
    dsp.mix_into(out, dsp.normalize(thump, 1.0), _n(0.02), 0.6)
    return _finish(dsp.saturate(dsp.normalize(out, 1.0), 1.8), 0.85, 0.2)


def nuclear_explosion():
    x = _blast(127, 3.4, 0.02, 2200, 120, 0.45, 70, 24, 0.6, 180, 0.9, 0.9,
               (0.3, 1.0, 0.9, 0.8), 2.8)
    # The far side of the map answers late and dark: the shaking roll of a very big blast.
    echo = dsp.lowpass1(dsp.lowpass1(x, SR, 500.0), SR, 500.0)
    out = list(x)
    dsp.mix_into(out, echo, _n(0.28), 0.35)
    dsp.mix_into(out, echo, _n(0.61), 0.2)
    return _finish(out, 0.95, 0.5)


# File name (under sfx/) -> recipe. New files go at the end: a file's place sets its dither seed.
EFFECTS = {
    "spawned.wav": spawned,
    "ragdoll_hit.wav": ragdoll_hit,
    "ak47.wav": ak47,
    "sniper.wav": sniper,
    "shotgun.wav": shotgun,
    "pistol.wav": pistol,
    "bow.wav": bow,
    "robot_hit.wav": robot_hit,
    "spawned_ragdoll.wav": spawned_ragdoll,
    "spawned_robot.wav": spawned_robot,
    "click.wav": click,
    "explosion.wav": explosion,
    "fire_explosion.wav": fire_explosion,
    "nuclear_explosion.wav": nuclear_explosion,
}
