"""Listening by numbers: level, clipping, DC, edges and loop seams of the written files."""

import math
import struct
import wave


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        n = w.getnframes()
        data = struct.unpack("<%dh" % n, w.readframes(n))
        return w.getframerate(), [v / 32768.0 for v in data]


def report(path, loop):
    sr, x = read_wav(path)
    n = len(x)
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / n)
    dc = sum(x) / n
    clipped = sum(1 for v in x if abs(v) >= 32767 / 32768.0)
    steps = [abs(x[i + 1] - x[i]) for i in range(n - 1)]
    max_step = max(steps)
    mean_step = sum(steps) / len(steps)
    line = {
        "file": path,
        "rate": sr,
        "seconds": round(n / sr, 3),
        "peak_dbfs": round(20 * math.log10(peak), 2),
        "rms_dbfs": round(20 * math.log10(rms), 2),
        "dc": round(dc, 6),
        "clipped": clipped,
        "first": round(x[0], 5),
        "last": round(x[-1], 5),
    }
    problems = []
    if clipped:
        problems.append("clipped samples")
    if abs(dc) > 0.002:
        problems.append("DC offset")
    if loop:
        seam = abs(x[0] - x[-1])
        line["seam_step"] = round(seam, 5)
        line["mean_step"] = round(mean_step, 5)
        line["max_step"] = round(max_step, 5)
        # The jump from the last frame to the first must look like any other step.
        if seam > max(4 * mean_step, 0.02) or seam > max_step:
            problems.append("loop seam jumps")
    else:
        if abs(x[0]) > 0.002 or abs(x[-1]) > 0.002:
            problems.append("does not start and end at silence")
    line["problems"] = problems
    return line
