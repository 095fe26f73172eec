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

# SUMO: the grid (9 × 9 crossings 200 m apart: 8 × 8 blocks, two lanes each way), every vehicle on
# a trip between two random streets, all due in the first second, simulated for 20 s in steps of
# 0.02 s as ours. SUMO's own count (UPS) is vehicle updates per second of wall time.
export SUMO_HOME="${SUMO_HOME:-/usr/share/sumo}"
netgenerate --grid --grid.number=9 --grid.length=200 --default.lanenumber=2 -o "$work/grid.net.xml" >/dev/null 2>&1
python3 - "$work/grid.net.xml" "$work/trips.xml" "$vehicles" <<'PY'
import random, sys, xml.etree.ElementTree as ET
net, out, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
edges = [e.get("id") for e in ET.parse(net).getroot().iter("edge") if e.get("function") != "internal"]
rng = random.Random(11)
with open(out, "w") as f:
    f.write("<routes>\n")
    for i in range(n):
        a, b = rng.sample(edges, 2)
        f.write(f'  <trip id="v{i}" depart="{i / n:.4f}" from="{a}" to="{b}" departLane="best" departPos="random"/>\n')
    f.write("</routes>\n")
PY
taskset -c "${PD_BENCH_CORE:-0}" sumo -n "$work/grid.net.xml" -r "$work/trips.xml" --begin 0 --end 20 --step-length 0.02 \
  --no-step-log --duration-log.statistics --no-warnings --ignore-route-errors >"$work/sumo.log" 2>&1
sumo_ups=$(grep -oE 'UPS: [0-9.]+' "$work/sumo.log" | awk '{print $2}')
running=$(grep -E '^ *Running:' "$work/sumo.log" | head -1 | tr -s ' ' | sed 's/^ //')

echo "vehicles asked:        $vehicles"
echo "ours (TrafficBench):   $(printf '%.0f' "$ours") vehicle updates/s"
echo "SUMO $(sumo --version 2>/dev/null | head -1 | awk '{print $NF}'):            $(printf '%.0f' "$sumo_ups") vehicle updates/s ($running)"
echo "ratio ours / SUMO:     $(python3 -c "print(f'{$ours / $sumo_ups:.1f}')")"
