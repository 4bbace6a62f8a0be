#!/usr/bin/env python3
"""The figure benchmark's ratios by instruction counts: runs BM_Instructions under callgrind for
each measured part (raw Box2D step, the game's physics tick, the whole frame) and field size,
and prints tick/raw and frame/raw, with each size's ratios against those at 10 figures.

    python3 bench/characters/figures_callgrind.py build-figures/bench/bench_figures_bench [sizes...]
"""
import os
import re
import subprocess
import sys
import tempfile

PARTS = {0: "raw", 1: "tick", 2: "frame"}


def instructions(bench, part, figures, workdir):
    out = os.path.join(workdir, f"cg.{part}.{figures}")
    subprocess.run(
        ["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={out}",
         bench, f"--benchmark_filter=BM_Instructions/{part}/{figures}/"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        for line in f:
            m = re.match(r"(?:totals|summary):\s+(\d+)", line)
            if m:
                return int(m.group(1))
    raise SystemExit(f"no totals in {out}")


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    bench = argv[0]
    sizes = [int(a) for a in argv[1:]] or [10, 50, 100]
    rows = {}
    with tempfile.TemporaryDirectory() as workdir:
        for n in sizes:
            ir = {name: instructions(bench, part, n, workdir) for part, name in PARTS.items()}
            rows[n] = ir
            print(f"{n:4d} figures: raw {ir['raw']:>13,}  tick {ir['tick']:>13,}  frame {ir['frame']:>13,}"
                  f"  tick/raw {ir['tick'] / ir['raw']:.3f}  frame/raw {ir['frame'] / ir['raw']:.3f}", flush=True)
    base = rows.get(sizes[0])
    for n in sizes[1:]:
        r = rows[n]
        print(f"{n:4d} against {sizes[0]}: tick/raw x{(r['tick'] / r['raw']) / (base['tick'] / base['raw']):.3f}"
              f"  frame/raw x{(r['frame'] / r['raw']) / (base['frame'] / base['raw']):.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
