#!/usr/bin/env bash
# Builds the benchmarks optimised and runs the whole suite pinned to one core, then writes a CSV
# of every benchmark (name, median, min, max over the repetitions, and the median of each counter)
# to bench/results/MACHINE-DATE.csv and prints the headline figures.
# Usage: scripts/bench.sh [extra Google Benchmark flags, e.g. --benchmark_filter=TowerLevel]
# RAMPART_BENCH_CPU picks the core (default 0); RAMPART_BENCH_REPETITIONS the repetitions (3);
# RAMPART_BENCH_TAG adds a suffix to the CSV's name (for a partial run beside a full one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/ccache_env.sh
cmake --preset release
cmake --build --preset release -j "${RAMPART_JOBS:-$(nproc)}" --target rampart_bench

machine="$(hostname -s 2>/dev/null || hostname)"
day="$(date -u +%Y-%m-%d)"
mkdir -p bench/results
json="$(mktemp "${TMPDIR:-/tmp}/rampart-bench-XXXXXX.json")"
trap 'rm -f "$json"' EXIT
csv="bench/results/${machine}-${day}${RAMPART_BENCH_TAG:+-$RAMPART_BENCH_TAG}.csv"

taskset -c "${RAMPART_BENCH_CPU:-0}" build/release/rampart_bench \
  --benchmark_repetitions="${RAMPART_BENCH_REPETITIONS:-3}" \
  --benchmark_out="$json" --benchmark_out_format=json "$@"

python3 - "$json" "$csv" <<'PY'
import csv, json, statistics, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("run_type") == "iteration"]
fixed = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
         "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index", "label",
         "aggregate_name", "aggregate_unit", "error_occurred", "error_message"}
by_name, order = {}, []
for b in runs:
    name = b["run_name"]
    if name not in by_name:
        by_name[name] = []
        order.append(name)
    by_name[name].append(b)
counters = sorted({k for b in runs for k, v in b.items() if k not in fixed and isinstance(v, (int, float))})
with open(sys.argv[2], "w", newline="") as f:
    w = csv.writer(f)
    w.writerow(["name", "unit", "median", "min", "max", "repetitions"] + counters)
    rows = {}
    for name in order:
        bs = by_name[name]
        times = [b["real_time"] for b in bs]
        row = {c: statistics.median([b[c] for b in bs if c in b]) for c in counters if any(c in b for b in bs)}
        rows[name] = row
        w.writerow([name, bs[0]["time_unit"], statistics.median(times), min(times), max(times), len(bs)] +
                   [row.get(c, "") for c in counters])
def get(name, counter):
    for n, row in rows.items():
        if n.startswith(name) and counter in row:
            return row[counter]
    return None
print("\nheadline figures (medians over the repetitions)")
for label, name, counter in [
        ("tower level frame, 2,000 units, one broadphase tree (us)", "BM_TowerLevelFrame/units:2000/layer_trees:0", "frame_us_mean"),
        ("tower level frame, 2,000 units (us)", "BM_TowerLevelFrame/units:2000/layer_trees:1", "frame_us_mean"),
        ("tower level frame, 4,000 units (us)", "BM_TowerLevelFrame/units:4000/layer_trees:1", "frame_us_mean"),
        ("tower level frame, 8,000 units (us)", "BM_TowerLevelFrame/units:8000/layer_trees:1", "frame_us_mean"),
        ("physics per frame, 2,000 units, one tree (us)", "BM_TowerLevelFrame/units:2000/layer_trees:0", "physics_us_mean"),
        ("physics per frame, 2,000 units (us)", "BM_TowerLevelFrame/units:2000/layer_trees:1", "physics_us_mean"),
        ("trigger step / bare Bullet, spheres", "BM_TriggerStep/boxes:0", "ratio"),
        ("trigger step / bare Bullet, boxes", "BM_TriggerStep/boxes:1", "ratio"),
        ("crowd frame / bare DetourCrowd, 2,000 agents", "BM_NavCrowdFrame/2000/1/0", "ours/bare")]:
    value = get(name, counter)
    print(f"  {label}: {value if value is not None else 'not run'}")
for label, name in [("scene load, 5,000 objects", "BM_LoadScene5000Objects"), ("save one change", "BM_SaveOneChange"),
                    ("synth render, four layers", "BM_RenderFourLayerEffect")]:
    bs = by_name.get(name) or next((by_name[n] for n in order if n.startswith(name)), None)
    print(f"  {label}: " + (f"{statistics.median(b['real_time'] for b in bs):.3g} {bs[0]['time_unit']}" if bs else "not run"))
print(f"\nwritten {sys.argv[2]}")
PY
