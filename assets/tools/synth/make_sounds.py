#!/usr/bin/env python3
"""Makes every sound of the game: the effects (assets/audio/sfx/) and the two music loops
(assets/audio/music/), mono 16-bit WAV. The output is the same on every run; `--check`
rebuilds into a scratch folder and compares against manifest.sha256 without touching assets.

    python3 make_sounds.py            # write the files, the manifest, and print the analysis
    python3 make_sounds.py --check    # rebuild and verify byte for byte
    python3 make_sounds.py --only ak47.wav
"""

import argparse
import hashlib
import json
import os
import struct
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep assets/ free of caches

import analysis  # noqa: E402
import dsp  # noqa: E402
import effects  # noqa: E402
import tracks  # noqa: E402

AUDIO = os.path.normpath(os.path.join(HERE, "..", "..", "audio"))
MANIFEST = os.path.join(HERE, "manifest.sha256")


def write_wav(path, samples, sr, seed):
    """16-bit PCM with triangular dither, so quiet tails fade out smoothly."""
    noise = dsp.Noise(seed)
    ints = []
    for v in samples:
        d = (noise.next() + noise.next()) * 0.5 / 32768.0
        q = int(round((v + d) * 32767.0))
        ints.append(max(-32767, min(32767, q)))
    # Dither must not unsettle silence at a clip's edges.
    if ints and abs(samples[0]) < 1e-9:
        ints[0] = 0
    if ints and abs(samples[-1]) < 1e-9:
        ints[-1] = 0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))


def jobs():
    for i, (name, recipe) in enumerate(effects.EFFECTS.items()):
        yield "sfx/" + name, recipe, effects.SR, 1000 + i, False
    for i, (name, recipe) in enumerate(tracks.TRACKS.items()):
        yield "music/" + name, recipe, tracks.SR, 2000 + i, True


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def build(out_dir, only):
    made = []
    for rel, recipe, sr, seed, loop in jobs():
        if only and os.path.basename(rel) not in only:
            continue
        path = os.path.join(out_dir, rel)
        write_wav(path, recipe(), sr, seed)
        made.append((rel, path, loop))
        print("made", rel, file=sys.stderr)
    return made


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--only", nargs="*")
    args = ap.parse_args()

    if args.check:
        with open(MANIFEST) as f:
            expected = dict(line.split()[::-1] for line in f if line.strip())
        with tempfile.TemporaryDirectory() as tmp:
            made = build(tmp, args.only)
            bad = [rel for rel, path, _ in made if expected.get(rel) != sha256(path)]
        for rel in bad:
            print("differs:", rel)
        print("all %d files reproduce exactly" % len(made) if not bad else "MISMATCH")
        return 1 if bad else 0

    made = build(AUDIO, args.only)
    problems = 0
    for rel, path, loop in made:
        line = analysis.report(path, loop)
        line["file"] = rel
        problems += len(line["problems"])
        print(json.dumps(line))
    if not args.only:
        with open(MANIFEST, "w") as f:
            for rel, path, _ in made:
                f.write("%s  %s\n" % (sha256(path), rel))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
