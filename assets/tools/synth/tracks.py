"""The two music loops. Each is sixteen bars whose length is a whole number of frames; every
note is written into the loop circularly (a tail that runs past the end sounds at the start),
so the loop joins without a seam.

Login: calm, 90 beats a minute in D major; keys and pad alone for eight bars, then a breathy
melody. Main: a light 112-beat groove in F major; soft drums, plucked bass, mallet melody,
answered by a whistle lead in the second half.
"""

import dsp
import instruments as ins

SR = 22050


class Loop:
    def __init__(self, bpm, bars):
        self.spb = 60.0 / bpm
        self.bars = bars
        total = self.spb * 4 * bars * SR
        self.n = int(round(total))
        assert abs(total - self.n) < 1e-6, "the loop must be a whole number of frames"
        self.buses = {}

    def at(self, bar, beat):
        return int(round((bar * 4 + beat) * self.spb * SR))

    def add(self, bus, samples, bar, beat, gain=1.0):
        buf = self.buses.setdefault(bus, dsp.zeros(self.n))
        dsp.mix_circular(buf, samples, self.at(bar, beat), gain)

    def bus(self, name):
        return self.buses.get(name, dsp.zeros(self.n))


def _master(loop, dry, reverb_send, level):
    wet = ins.reverb_loop(reverb_send, SR)
    out = [a + 0.3 * b for a, b in zip(dry, wet)]
    out = dsp.remove_dc(out)  # a loop's mean is its DC; taking it out keeps the seam intact
    return dsp.normalize(out, level)


# --- Login ------------------------------------------------------------------------------------

LOGIN_CHORDS = [  # (pad tones, bass root), one chord a bar, eight bars played twice
    ((50, 57, 61, 66), 38),  # Dmaj7
    ((54, 57, 59, 62), 35),  # Bm7
    ((55, 59, 62, 66), 43),  # Gmaj7
    ((57, 62, 64, 67), 45),  # A7sus4
    ((50, 57, 61, 66), 38),  # Dmaj7
    ((54, 57, 61, 64), 42),  # F#m7
    ((52, 55, 59, 62), 40),  # Em7
    ((57, 61, 64, 69), 45),  # A
]

LOGIN_MELODY = [  # (bar, beat, beats, note) in the second eight bars
    (8, 0, 1.5, 78), (8, 1.5, 0.5, 76), (8, 2, 1, 74), (8, 3, 1, 69),
    (9, 0, 2, 71), (9, 2, 1, 74), (9, 3, 1, 78),
    (10, 0, 1.5, 76), (10, 1.5, 0.5, 74), (10, 2, 2, 71),
    (11, 0, 3, 69),
    (12, 0, 1, 78), (12, 1, 1, 81), (12, 2, 1, 78), (12, 3, 1, 76),
    (13, 0, 2, 73), (13, 2, 1, 76), (13, 3, 1, 73),
    (14, 0, 1.5, 71), (14, 1.5, 0.5, 74), (14, 2, 1, 76), (14, 3, 1, 74),
    (15, 0, 3, 73),
]

# Eighth-note arpeggio shapes over the bar's four pad tones (None is a rest); they rotate so
# the figure never settles into a drone.
ARP_SHAPES = [
    (0, 2, 3, None, 2, 1, 3, None),
    (1, 3, None, 2, 3, None, 1, 2),
    (0, None, 2, 3, None, 2, 1, None),
    (2, 3, 1, None, 3, 2, None, 1),
]


def login():
    loop = Loop(90, 16)
    noise = dsp.Noise(101)
    bar_s = loop.spb * 4
    for bar in range(16):
        tones, root = LOGIN_CHORDS[bar % 8]
        freqs = [dsp.midi_hz(t) for t in tones]
        loop.add("pad", ins.pad(freqs, bar_s, SR, seed=bar), bar, 0, 0.32)
        loop.add("bass", ins.bass(dsp.midi_hz(root), loop.spb * 2.5, 0.8, SR), bar, 0, 0.45)
        loop.add("bass", ins.bass(dsp.midi_hz(root + 7), loop.spb * 1.2, 0.6, SR), bar, 2.75, 0.3)
        shape = ARP_SHAPES[bar % len(ARP_SHAPES)]
        soft = 0.7 if bar >= 8 else 1.0  # step back under the melody
        for step, idx in enumerate(shape):
            if idx is None:
                continue
            vel = noise.uniform(0.55, 0.8) * (1.0 if step % 2 == 0 else 0.85)
            note = dsp.midi_hz(tones[idx] + 12)
            loop.add("keys", ins.epiano(note, vel, SR), bar, step * 0.5, 0.2 * soft)
        if bar >= 8:
            for beat in range(8):
                loop.add("perc", ins.shaker(0.5 if beat % 2 else 0.3, SR, noise), bar, beat * 0.5 + 0.02, 0.08)
    for bar, beat, beats, note in LOGIN_MELODY:
        tone = ins.flute(dsp.midi_hz(note), beats * loop.spb * 0.95, 0.9, SR, noise)
        loop.add("lead", tone, bar, beat, 0.22)

    keys = loop.bus("keys")
    keys_echo = ins.echo_loop(keys, SR, loop.spb * 0.75, 0.35, 2500.0)
    lead = loop.bus("lead")
    dry = [p + b + k + 0.35 * e + l + s for p, b, k, e, l, s in
           zip(loop.bus("pad"), loop.bus("bass"), keys, keys_echo, lead, loop.bus("perc"))]
    send = [0.6 * p + k + 0.4 * e + 1.2 * l for p, k, e, l in zip(loop.bus("pad"), keys, keys_echo, lead)]
    return _master(loop, dry, send, 0.42)


# --- Main -------------------------------------------------------------------------------------

MAIN_CHORDS = [  # (tones for the first half bar, tones for the second half, bass roots)
    ((53, 57, 60, 64), None, (41, 41)),          # Fmaj7
    ((50, 53, 57, 60), None, (38, 38)),          # Dm7
    ((53, 57, 58, 62), None, (34, 34)),          # Bbmaj7
    ((55, 58, 60, 65), (55, 58, 60, 64), (36, 36)),  # C7sus4 -> C7
    ((53, 57, 60, 64), None, (41, 41)),          # Fmaj7
    ((52, 55, 57, 60), None, (33, 33)),          # Am7
    ((53, 57, 58, 62), None, (34, 34)),          # Bbmaj7
    ((53, 55, 58, 62), (52, 55, 58, 60), (31, 36)),  # Gm7 | C7
]

MAIN_MELODY_A = [  # mallets, first eight bars
    (0, 0, 0.5, 72), (0, 0.5, 0.5, 69), (0, 1, 0.5, 72), (0, 1.5, 1, 74), (0, 3, 1, 69),
    (1, 0, 1.5, 69), (1, 1.5, 0.5, 67), (1, 2, 1, 65),
    (2, 0, 0.5, 74), (2, 0.5, 0.5, 72), (2, 1, 0.5, 69), (2, 1.5, 1.5, 72),
    (3, 0, 2, 67),
    (4, 0, 0.5, 72), (4, 0.5, 0.5, 69), (4, 1, 0.5, 72), (4, 1.5, 1, 74), (4, 3, 1, 69),
    (5, 0, 1, 76), (5, 1, 0.5, 72), (5, 1.5, 0.5, 69), (5, 2, 1, 67), (5, 3, 1, 69),
    (6, 0, 0.5, 65), (6, 0.5, 0.5, 67), (6, 1, 0.5, 69), (6, 1.5, 1.5, 74), (6, 3, 1, 72),
    (7, 0, 2, 69), (7, 2, 2, 67),
]

MAIN_MELODY_B = [  # whistle lead, second eight bars
    (8, 0, 1, 77), (8, 1, 0.5, 76), (8, 1.5, 0.5, 72), (8, 2, 1, 69), (8, 3, 1, 72),
    (9, 0, 2, 74), (9, 2, 1, 77), (9, 3, 1, 76),
    (10, 0, 1.5, 74), (10, 1.5, 0.5, 72), (10, 2, 1, 70), (10, 3, 1, 69),
    (11, 0, 1, 67), (11, 1, 0.5, 69), (11, 1.5, 2.5, 72),
    (12, 0, 1, 81), (12, 1, 0.5, 79), (12, 1.5, 0.5, 77), (12, 2, 1, 76), (12, 3, 1, 72),
    (13, 0, 1.5, 76), (13, 1.5, 0.5, 74), (13, 2, 1, 72), (13, 3, 1, 69),
    (14, 0, 0.5, 70), (14, 0.5, 0.5, 72), (14, 1, 1, 74), (14, 2, 1, 77), (14, 3, 1, 74),
    (15, 0, 2, 72), (15, 2, 1, 70), (15, 3, 1, 67),
]

BASS_PATTERN = [(0, 0.9, 0, 1.0), (1.5, 0.4, 7, 0.7), (2, 0.9, 12, 0.85), (3.5, 0.4, 7, 0.7)]


def main():
    loop = Loop(112, 16)
    noise = dsp.Noise(202)
    spb = loop.spb
    for bar in range(16):
        first, second, roots = MAIN_CHORDS[bar % 8]
        halves = [(0, first, roots[0]), (2, second or first, roots[1])]
        loop.add("pad", ins.pad([dsp.midi_hz(t) for t in first], spb * (2 if second else 4), SR, bar), bar, 0, 0.16)
        if second:
            loop.add("pad", ins.pad([dsp.midi_hz(t) for t in second], spb * 2, SR, bar + 50), bar, 2, 0.16)
        for beat, length, interval, vel in BASS_PATTERN:
            root = roots[0] if beat < 2 else roots[1]
            f = dsp.midi_hz(root + interval)
            loop.add("bass", ins.pluck_bass(f, length * spb, vel, SR, noise), bar, beat, 0.42)
        for start, tones, _ in halves:  # off-beat key stabs
            for off in (0.5, 1.5):
                for t in tones[1:]:
                    loop.add("keys", ins.epiano(dsp.midi_hz(t + 12), 0.45, SR, 0.6), bar, start + off, 0.06)
        _main_drums(loop, bar, noise)
    for bar, beat, beats, note in MAIN_MELODY_A:
        loop.add("lead", ins.marimba(dsp.midi_hz(note), 0.85, SR), bar, beat, 0.36)
        loop.add("lead", ins.marimba(dsp.midi_hz(note - 12), 0.5, SR), bar, beat, 0.12)
    for bar, beat, beats, note in MAIN_MELODY_B:
        loop.add("lead", ins.flute(dsp.midi_hz(note), beats * spb * 0.9, 0.8, SR, noise), bar, beat, 0.17)
        loop.add("lead", ins.marimba(dsp.midi_hz(note - 12), 0.45, SR), bar, beat, 0.1)

    lead = loop.bus("lead")
    lead_echo = ins.echo_loop(lead, SR, spb * 0.75, 0.3, 2200.0)
    drums = loop.bus("drums")
    dry = [p + b + k + l + 0.3 * e + d for p, b, k, l, e, d in
           zip(loop.bus("pad"), loop.bus("bass"), loop.bus("keys"), lead, lead_echo, drums)]
    send = [0.5 * p + k + l + 0.3 * e + 0.25 * d for p, k, l, e, d in
            zip(loop.bus("pad"), loop.bus("keys"), lead, lead_echo, drums)]
    return _master(loop, dry, send, 0.5)


def _main_drums(loop, bar, noise):
    swing = 0.08  # off-beat eighths land a little late: a relaxed shuffle
    kicks = (0, 2, 2.5) if bar % 2 else (0, 2)
    for beat in kicks:
        loop.add("drums", ins.kick(1.0 if beat in (0, 2) else 0.6, SR), bar, beat, 0.4)
    for beat in (1, 3):
        loop.add("drums", ins.rim(0.8, SR, noise), bar, beat, 0.16)
    if bar % 8 == 7:  # a two-note pickup into the next phrase
        loop.add("drums", ins.rim(0.5, SR, noise), bar, 3.5 + swing, 0.12)
        loop.add("drums", ins.rim(0.6, SR, noise), bar, 3.75 + swing, 0.12)
    for step in range(8):
        off = step % 2 == 1
        vel = (0.55 if off else 0.9) * noise.uniform(0.8, 1.0)
        loop.add("drums", ins.hat(vel, SR, noise), bar, step * 0.5 + (swing if off else 0.0), 0.2)


# File name (under music/) -> recipe.
TRACKS = {
    "login.wav": login,
    "main.wav": main,
}
