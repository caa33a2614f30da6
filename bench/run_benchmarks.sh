#!/bin/sh
# Runs every benchmark of the build, one after another, and prints one table of their figures:
# figure, goal, measured, met. Each benchmark's own output goes to a log beside the table. Exits 1
# when a goal was missed or a benchmark could not run.
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d "${TMPDIR:-/tmp}/parlomat-benchmarks.XXXXXX")
benchmarks="speech_bench key_echo_bench key_pixels_bench braille_bench startup_bench test_run_bench test_kinds_bench
shell_bench parlomat_bench_canvas keyboard_bench browser_bench import_bench progress_bench desktop_speech_bench"
for name in $benchmarks; do
    printf 'running %s\n' "$name" >&2
    if [ ! -x "$here/$name" ]; then
        printf 'the benchmark is built\tbuilt\tnot built\tMISSED\n' > "$logs/$name.tsv"
        continue
    fi
    PARLOMAT_BENCH_TABLE="$logs/$name.tsv" "$here/$name" > "$logs/$name.log" 2>&1
    status=$?
    if [ "$status" -gt 1 ] || [ ! -s "$logs/$name.tsv" ]; then
        printf 'the benchmark runs to its end\texit 0 or 1\texit %s\tMISSED\n' "$status" >> "$logs/$name.tsv"
    fi
done
for name in $benchmarks; do sed "s/^/$name: /" "$logs/$name.tsv"; done > "$logs/table.tsv"
awk -F '\t' '
    { figure[NR] = $1; goal[NR] = $2; measured[NR] = $3; met[NR] = $4
      if (length($1) > wf) wf = length($1); if (length($2) > wg) wg = length($2); if (length($3) > wm) wm = length($3)
      if ($4 == "MISSED") missed++; if ($4 != "-") goals++ }
    END {
      printf "%-" wf "s  %-" wg "s  %" wm "s  %s\n", "figure", "goal", "measured", "met"
      for (i = 1; i <= NR; i++) printf "%-" wf "s  %-" wg "s  %" wm "s  %s\n", figure[i], goal[i], measured[i], met[i]
      printf "\n%d of %d goals missed\n", missed, goals
      exit missed > 0 }' "$logs/table.tsv"
status=$?
printf 'logs: %s\n' "$logs" >&2
exit $status
