# An interactive start writes the default settings into VORN.INI in the
# settings folder.
source "$(dirname "$0")/../harness/e2e-lib.sh"
rm -f "$SETTINGS_FILE"
wine "$VORN" &
pid=$!
for _ in $(seq 100); do
  grep -q 'MaxNumber' "$SETTINGS_FILE" 2>/dev/null && break
  sleep 0.1
done
wine taskkill /im vorn.exe >/dev/null 2>&1
wait "$pid"
ini=$(tr -d '\r' <"$SETTINGS_FILE")
for line in '[SET]' 'StayOnTop=0' 'NotActive=0' 'PlayHotKey=1,2' 'StopHotKey=2,2' 'RecHotKey=3,2' \
            'TrayHotKey=14,5' 'LunchMenuHotKey=14,0' 'MouseOrg=0' 'LogLines=2000' 'DefaultFont=,' \
            '[LUNCHMENU]' 'Position=0,0' '[SCHEDULE]' 'MaxNumber=40'; do
  grep -qxF "$line" <<<"$ini" || fail "missing line $line in $ini"
done
grep -qE '^Position=-?[0-9]+,-?[0-9]+$' <<<"$ini" || fail "no main window position in $ini"
