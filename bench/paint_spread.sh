#!/bin/sh
# Runs one benchmark of plot_bench in separate processes (address-space randomisation left on, so
# every process puts its code, heap and stack elsewhere) and prints the spread of its time:
# min, median, max and max/min over the processes.
#
#   bench/paint_spread.sh [plot_bench] [processes] [filter] [counter]
#
# The filter defaults to the 30-curve Paint at ratios 1 and 2, each reported on its own; the
# counter, when given, is read instead of the real time (e.g. '^BM_SideBySide/30/' with ours_us). Pin
# to one CPU from outside for steadier figures: taskset -c 2 bench/paint_spread.sh ...
set -eu
bench=${1:-build/test/bench/plot_bench}
processes=${2:-20}
filter=${3:-'^BM_AGraphPaint(AtRatio2)?/30$'}
counter=${4:-real_time}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
i=0
while [ "$i" -lt "$processes" ]; do
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bench" --benchmark_filter="$filter" \
        --benchmark_format=json >"$out/$i.json" 2>/dev/null
    i=$((i + 1))
done
python3 - "$out" "$counter" <<'PY'
import json, pathlib, statistics, sys
runs = {}
for f in sorted(pathlib.Path(sys.argv[1]).glob('*.json')):
    text = f.read_text()
    if not text.strip():
        sys.exit("no benchmark matched the filter")
    for b in json.loads(text)['benchmarks']:
        runs.setdefault(b['name'], []).append(b[sys.argv[2]])
for name, values in runs.items():
    lo, hi = min(values), max(values)
    print(f"{name} ({sys.argv[2]}, {len(values)} processes): min {lo:.4g}  median {statistics.median(values):.4g}"
          f"  max {hi:.4g}  max/min {hi / lo:.3f}")
    print("  " + " ".join(f"{v:.4g}" for v in values))
PY
