# Under a Japanese locale the main window speaks Japanese: the button
# hints and the options dialog's captions.
source "$(dirname "$0")/../harness/e2e-lib.sh"
source "$(dirname "$0")/../harness/main-window-lib.sh"
rm -f "$SETTINGS_FILE"
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$VORN" &
trap 'wine taskkill /f /im vorn.exe >/dev/null 2>&1; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do probe state | grep -q '^visible=1 ' && break; sleep 0.1; done
read -r l t r b <<<"$(wine "$WIN/window_text.exe" --class TUMAIN_VORN --rect)" || fail "no main window"

# The hint of Load, the leftmost button.
load=$(probe children TUMAIN_VORN | grep -m1 '^Button .*\[Load\]') || fail "no Load button"
IFS=, read -r bl bt br bb <<<"$(sed 's/.*rect=\([^ ]*\).*/\1/' <<<"$load")"
xdotool mousemove 1279 1023; sleep 0.1
xdotool mousemove $(((bl + br) / 2)) $(((bt + bb) / 2))
hint=""
for _ in $(seq 40); do
  hint=$(probe children tooltips_class32 2>/dev/null) && grep -q '読込み(L)' <<<"$hint" && break
  sleep 0.1
done
grep -q '読込み(L)' <<<"$hint" || fail "no Japanese hint on Load: [$hint]"

# Options in Japanese.
xdotool key o; sleep 0.5; xdotool key Down Down Down Return
for _ in $(seq 100); do probe children TFSetset >/dev/null && break; sleep 0.1; done
kids=$(probe children TFSetset) || fail "no options dialog"
for caption in '[設定]' '[記録方法(&R)]' '[低レベル記録]' '[高レベル記録]' '[ホットキー(&H)]' '[再生]' \
               '[スケジューラー]' '[スケジュール設定をする(&S)...]' '[記録後クリップボードへコピーする]'; do
  grep -qF -- "$caption" <<<"$kids" || fail "options caption $caption missing: $kids"
done
xdotool key Escape
