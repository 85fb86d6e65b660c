# A settings file that is not text: an interactive start neither crashes nor
# rewrites it.
source "$(dirname "$0")/../harness/e2e-lib.sh"
mkdir -p "$SETTINGS_DIR"
head -c 200000 /dev/urandom >"$SETTINGS_FILE"
before=$(md5sum <"$SETTINGS_FILE")
wine "$VORN" &
pid=$!
sleep 3
wine taskkill /im vorn.exe >/dev/null 2>&1
wait "$pid"
expect_eq "$(md5sum <"$SETTINGS_FILE")" "$before" "binary settings file"
rm -f "$SETTINGS_FILE"
