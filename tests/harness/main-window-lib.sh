# The main window's cases (tests/e2e/main_window*.sh), sourced after
# e2e-lib.sh: its probe (tests/tools/main_window_probe.cpp) and a wait for a
# state line.
probe() { wine "$WIN/main_window_probe.exe" "$@" | tr -d '\r'; }
wait_state() {  # wait_state PATTERN: the probe's state line matches (grep -E)
  local line
  for _ in $(seq 100); do
    line=$(probe state) && grep -qE -- "$1" <<<"$line" && return 0
    sleep 0.1
  done
  fail "main window state [$line] never matched [$1]"
}
