# The log of vorn.exe runs under strain: two runs writing one log file at
# once lose no line; line limits of 0 and 10^9; a 100,000-character line;
# a log path that cannot be written is said once in the log window, and the
# run goes on without a dialog.
source "$(dirname "$0")/../harness/e2e-lib.sh"
cd "$WORK"

# Two instances, one file.
for tag in a b; do
  write_script "shared_$tag.vrn" "OPTION LOGFILE=2, LOGLINES=100000, LOGPATH=\"$(winpath shared.log)\"" \
    'FOR I = 1 TO 400' "  PRINT \"$tag \" + I" 'NEXT'
done
wine "$VORN" shared_a.vrn & first=$!
wine "$VORN" shared_b.vrn & second=$!
wait "$first"; expect_eq "$?" 0 "first shared run"
wait "$second"; expect_eq "$?" 0 "second shared run"
for tag in a b; do
  cmp -s <(log_lines shared.log | grep "^$tag ") <(seq 1 400 | sed "s/^/$tag /") ||
    fail "lines of $tag lost: $(log_lines shared.log | grep -c "^$tag ") of 400"
done

# Line limits: NAME LINES PRINTED KEPT
while read -r name limit printed kept; do
  write_script "$name.vrn" "OPTION LOGFILE=6, LOGLINES=$limit, LOGPATH=\"$(winpath "$name.log")\"" \
    "FOR I = 1 TO $printed" '  PRINT I' 'NEXT'
  wine "$VORN" "$name.vrn"; expect_eq "$?" 0 "$name: exit code"
  cmp -s <(log_lines "$name.log") <(seq $((printed - kept + 1)) "$printed") || fail "$name: $(log_lines "$name.log" | head -3)"
done <<'CASES'
limit_zero 0 2100 2000
limit_huge 1000000000 3 3
limit_five 5 12 5
CASES

# A 100,000-character line: the file keeps 64,000 characters and "...".
write_script long.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath long.log)\"" \
  'S = ""' 'FOR I = 1 TO 100000' '  S = S + "x"' 'NEXT' 'PRINT S' 'PRINT "after"'
wine "$VORN" long.vrn; expect_eq "$?" 0 "long line: exit code"
expect_eq "$(log_lines long.log | head -1 | wc -c)" 64004 "long line length with its newline"
expect_eq "$(log_lines long.log | head -1 | tail -c 4)" "..." "long line end"
expect_eq "$(log_lines long.log | tail -1)" "after" "line after the long one"

# A log file in a folder that does not exist: said once in the memo of an
# interactive instance, which stays open after the run.
write_script nofolder.vrn "OPTION LOGFILE=6, LOGPATH=\"$(winpath "$WORK/missing/x.log")\"" 'PRINT "a"' 'PRINT "b"'
wine "$VORN" /k nofolder.vrn & run=$!
memo_text --contains "Log file cannot be written" >"$WORK/memo.txt" || fail "no note in the memo: $(cat "$WORK/memo.txt")"
sleep 0.5
memo=$(memo_text | tr -d '\r')
expect_eq "$(echo "$memo" | head -2 | tr '\n' ' ')" "a b " "lines before the note"
expect_eq "$(echo "$memo" | grep -c 'Log file cannot be written')" 1 "the note is said once"
if wine "$WIN/window_text.exe" --class '#32770' --visible --timeout 300 >/dev/null 2>&1; then
  fail "a dialog appeared"
fi
close_main_window || fail "no main window to close"
wait "$run"

# Setting LogPath as an expression of system variables (two or more "+").
mkdir -p "$SETTINGS_DIR"
[ -f "$SETTINGS_FILE" ] && cp "$SETTINGS_FILE" "$WORK/saved.ini"
printf '[SET]\r\nLogPath=GET_CUR_DIR + "\\" + "BYSETTING.LOG"\r\n' >"$SETTINGS_FILE"
write_script bysetting.vrn 'PRINT "set"'
wine "$VORN" bysetting.vrn; rc=$?
if [ -f "$WORK/saved.ini" ]; then cp "$WORK/saved.ini" "$SETTINGS_FILE"; else rm -f "$SETTINGS_FILE"; fi
expect_eq "$rc" 0 "run with LogPath from the settings"
log_lines "$WORK/BYSETTING.LOG" 2>/dev/null | grep -Eq '  set$' || fail "LogPath expression: $(ls "$WORK")"
