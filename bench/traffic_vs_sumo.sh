#!/usr/bin/env bash
# The traffic simulation against SUMO on the same street grid (8 × 8 blocks of 200 m, two lanes
# each way) with about the same number of vehicles: prints both figures in vehicle updates per
# second of one core and their ratio. Needs SUMO (Debian package `sumo`, not installed by the
# project's scripts) and a built TrafficBench.
#   bash bench/traffic_vs_sumo.sh [VEHICLES: 50|200|500|2000|10000, default 2000] [BUILD_DIR, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
vehicles="${1:-2000}"
build="${2:-build}"
for tool in sumo netgenerate; do
  command -v "$tool" >/dev/null || { echo "traffic_vs_sumo: $tool not found (apt-get install sumo)" >&2; exit 2; }
done
tools="${SUMO_HOME:-/usr/share/sumo}/tools"
[ -f "$tools/randomTrips.py" ] || { echo "traffic_vs_sumo: no randomTrips.py under $tools (set SUMO_HOME)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ours: the fixed step's agent updates per second at that size (median of 3).
ours=$(taskset -c "${PD_BENCH_CORE:-0}" "$build/bench/TrafficBench" --benchmark_filter="BM_TrafficFixedStep/$vehicles\$" \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  python3 -c '
import csv, sys
rows = [r for r in csv.reader(sys.stdin)]
head = next(i for i, r in enumerate(rows) if r and r[0] == "name")
cols = rows[head]
for r in rows[head + 1:]:
    if r[0].endswith("_median"):
        print(float(r[cols.index("agent_updates_per_s")]))
')

# SUMO: the grid (9 × 9 crossings 200 m apart: 8 × 8 blocks), every vehicle on a random trip,
# all due in the first second, simulated for 300 s in steps of 0.02 s as ours.
netgenerate --grid --grid.number=9 --grid.length=200 --default.lanenumber=2 --no-turnarounds false \
  -o "$work/grid.net.xml" >/dev/null
python3 "$tools/randomTrips.py" -n "$work/grid.net.xml" -o "$work/trips.xml" -b 0 -e 1 \
  --period "$(python3 -c "print(1 / $vehicles)")" --seed 11 --min-distance 600 >/dev/null
taskset -c "${PD_BENCH_CORE:-0}" sumo -n "$work/grid.net.xml" -r "$work/trips.xml" --begin 0 --end 300 --step-length 0.02 \
  --no-step-log --duration-log.statistics --no-warnings --ignore-route-errors >"$work/sumo.log" 2>&1
sumo_ups=$(grep -oE 'UPS: [0-9.]+' "$work/sumo.log" | awk '{print $2}')
running=$(grep -E '^ *Inserted:' "$work/sumo.log" | head -1 | tr -s ' ')

echo "vehicles asked:        $vehicles"
echo "ours (TrafficBench):   $(printf '%.0f' "$ours") vehicle updates/s"
echo "SUMO $(sumo --version 2>/dev/null | head -1 | awk '{print $NF}'):            $(printf '%.0f' "$sumo_ups") vehicle updates/s ($running)"
echo "ratio ours / SUMO:     $(python3 -c "print(f'{$ours / $sumo_ups:.1f}')")"
