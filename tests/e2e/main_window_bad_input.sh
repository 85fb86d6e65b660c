# Bad input around the main window: garbage hot-key settings leave those
# keys unregistered (or at their defaults) without a crash, the options
# dialog still opens and shows the defaults, runs still start and end; a
# broken shortcut in the Load dialog gets a message; a script that is gone
# by Play time gives "FILE not found :" and runs nothing.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/main-window-lib.sh"
point_at() {
  xdotool mousemove 1279 1023; sleep 0.1
  xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.2
}
log_count() { log_lines "$WORK/run.log" 2>/dev/null | grep -cE -- "$1"; }

mkdir -p "$SETTINGS_DIR"
# Play: modifier out of range; Stop: key negative, modifier not a number;
# Tray: a key too large to read (so Alt+W, the key's default with the
# modifier given); Rec: nothing at all.
printf '%s\r\n' '[SET]' 'PlayHotKey=zz,99' 'StopHotKey=-5,abc' 'TrayHotKey=99999999999999999999,2' \
  'RecHotKey=' 'MainSize=abc,-7' 'Position=x,y' >"$SETTINGS_FILE"
write_script "$WORK/c.vrn" "OPTION LOGFILE=2, LOGPATH=\"$(winpath "$WORK/run.log")\"" 'PRINT "run"' 'SLEEP(0.5)' 'PRINT "end"'
cd "$WORK"
wine "$VORN" /l c.vrn &
trap 'wine taskkill /f /im vorn.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT
wait_state '^visible=1 caption=c.vrn .*Play=1 '
read -r l t r b <<<"$(wine "$WIN/window_text.exe" --class TUMAIN_VORN --rect)"

# The play key is unregistered: Alt+F1 runs nothing.
point_at "$l" "$t" "$r" "$b"
xdotool key alt+F1
sleep 1.5
[ "$(log_count '^run$')" = 0 ] || fail "a play hot key with modifier 99 played"
# Alt+W (the tray key's default key with its modifier) goes into the tray.
xdotool key alt+w
wait_state '^visible=0 '
probe post 0x8006 0 0x203   # a double click on the tray icon
wait_state '^visible=1 '

# A run starts and ends although the stop key cannot be registered.
probe click Play
for _ in $(seq 50); do [ "$(log_count '^end$')" = 1 ] && break; sleep 0.1; done
[ "$(log_count '^end$')" = 1 ] || fail "the run did not end: $(log_lines "$WORK/run.log" 2>/dev/null)"

# The options dialog opens with the defaults for what it cannot show.
wait_state '^visible=1 caption=c.vrn .*Play=1 '
point_at "$l" "$t" "$r" "$b"
xdotool key o; sleep 0.5; xdotool key Down Down Down Return
for _ in $(seq 100); do probe children TFSetset >/dev/null && break; sleep 0.1; done
kids=$(probe children TFSetset) || fail "no options dialog"
grep -q '^ComboBox id=110 .*\[ALT\]' <<<"$kids" || fail "play modifier: $kids"
grep -q '^ComboBox id=111 .*\[F1\]' <<<"$kids" || fail "play key: $kids"
grep -q '^ComboBox id=113 .*\[F2\]' <<<"$kids" || fail "stop key: $kids"
grep -q '^ComboBox id=117 .*\[W\]' <<<"$kids" || fail "tray key: $kids"
# The three low-level options follow the choice of Low-level Rec.
enabled_checks() { probe children TFSetset | grep -E '^Button id=10[345] ' | sed 's/.* en=\([01]\) .*/\1/' | tr -d '\n'; }
expect_eq "$(enabled_checks)" "111" "low-level options with Low-level Rec"
IFS=, read -r hl ht hr hb <<<"$(grep -m1 '^Button id=102 ' <<<"$kids" | sed 's/.*rect=\([^ ]*\).*/\1/')"
xdotool mousemove $(((hl + hr) / 2)) $(((ht + hb) / 2)); sleep 0.2; xdotool click 1; sleep 0.3
expect_eq "$(enabled_checks)" "000" "low-level options with High-level Rec"
xdotool key Escape
for _ in $(seq 50); do probe children TFSetset >/dev/null || break; sleep 0.1; done
probe children TFSetset >/dev/null && fail "Escape did not close the options dialog"
# Cancel wrote nothing.
grep -q '^PlayHotKey=zz,99' "$SETTINGS_FILE" || fail "Cancel rewrote the settings: $(cat "$SETTINGS_FILE")"

# A broken shortcut chosen in the Load dialog: a message, the dialog again,
# and the loaded script stays.
printf 'not a shortcut at all' >broken.lnk
probe click Load
for _ in $(seq 100); do probe children '#32770' | grep -q '^Edit id=1152' && break; sleep 0.1; done
IFS=, read -r el et er eb <<<"$(probe children '#32770' | grep -m1 '^Edit id=1152' | sed 's/.*rect=\([^ ]*\).*/\1/')"
[ -n "$eb" ] || fail "no Load dialog"
xdotool mousemove 1279 1023; sleep 0.1
xdotool mousemove $(((el + er) / 2)) $(((et + eb) / 2)); sleep 0.2; xdotool click 1
wine "$WIN/dialog_closer.exe" --title VORN >"$WORK/lnk.txt" 2>&1 &
closer=$!
xdotool type --delay 10 "$(winpath "$WORK/broken.lnk")"
xdotool key Return
wait "$closer" || fail "no message for the broken shortcut"
expect_contains "$(tr -d '\r' <"$WORK/lnk.txt")" "The shortcut leads nowhere: " "message for a broken shortcut"
for _ in $(seq 50); do probe children '#32770' | grep -q '^Edit id=1152' && break; sleep 0.1; done
probe children '#32770' | grep -q '^Button id=2 ' || fail "the Load dialog did not come back"
wine "$WIN/dialog_closer.exe" --title Open --button Cancel >/dev/null || fail "could not cancel the Load dialog"
wait_state '^visible=1 caption=c.vrn .*Play=1 '

# The loaded script is gone: Play says so and runs nothing else.
rm c.vrn
wine "$WIN/dialog_closer.exe" --title VORN >"$WORK/box.txt" 2>&1 &
closer=$!
probe click Play
wait "$closer" || fail "no message box"
expect_contains "$(tr -d '\r' <"$WORK/box.txt")" "FILE not found :" "message for a script gone"
[ "$(log_count '^run$')" = 1 ] || fail "something ran: $(log_lines "$WORK/run.log")"
wait_state '^visible=1 caption=c.vrn .*Play=1 '
