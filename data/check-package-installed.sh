#!/usr/bin/env bash
# The Debian package as a user meets it: installed with apt-get, started from its desktop entry, a
# game file opened as a file manager opens it on a double-click, and removed without a trace.
#   check-package-installed.sh DEB APP_ID
# Installs into this very system (as root, or through sudo), one run at a time: a lock keeps the
# suites of several checkouts from installing at once. The program runs on an Xvfb of its own, with
# settings and data folders of its own.
set -euo pipefail
deb=$(realpath "$1")
app_id=$2
entry=/usr/share/applications/$app_id.desktop

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || { echo "installing the package needs root, or sudo without a password" >&2; exit 1; }
  sudo=(sudo -n)
fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300)

home=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  "${apt[@]}" purge varlune >/dev/null 2>&1 || true
  rm -rf "$home"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Waits (at most 30 s) until the command succeeds.
await() {
  local tries
  for tries in $(seq 300); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

exec 9>/tmp/varlune-package-test.lock
flock -w 600 9 || fail "another run of this test held the lock for 10 minutes"

# A package left by a run that was stopped half-way goes first.
"${apt[@]}" purge varlune >/dev/null 2>&1 || true
"${apt[@]}" install --no-install-recommends "$deb" >"$home/install.log" 2>&1 ||
  fail "apt-get install: $(cat "$home/install.log")"
dpkg-query -L varlune >"$home/files"
[ -x /usr/games/varlune ] || fail "no /usr/games/varlune after installing"
[ -e /usr/share/mime/application/x-varlune.xml ] || fail "the MIME database was not updated on installing"

# A desktop session of its own: Xvfb, the PATH a Debian session has (with /usr/games), folders no
# other program uses, no session bus.
Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp 8>"$home/display" 2>/dev/null &
server=$!
await test -s "$home/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$home/display")
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/games
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_CONFIG_DIRS=$home/config-dirs XDG_DATA_DIRS=/usr/share XDG_RUNTIME_DIR=$home/runtime
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -m 700 "$home/runtime"

# The game's window once it shows, and the process behind it, from /usr/games.
window_of_the_game() {
  xdotool search --onlyvisible --class '^varlune$' | head -n1 | grep .
}
started_window() {
  await window_of_the_game || fail "no window of the game showed after $1"
  window=$(window_of_the_game)
  pid=$(xdotool getwindowpid "$window")
  [ "$(readlink "/proc/$pid/exe")" = /usr/games/varlune ] ||
    fail "the window after $1 is not /usr/games/varlune's: $(readlink "/proc/$pid/exe")"
}
# Whether the game's process has ended (a zombie has: what started it was gio, which has gone).
gone() {
  [ ! -e "/proc/$pid" ] || [ "$(sed 's/.*) //' "/proc/$pid/stat" | cut -c1)" = Z ]
}
# Ends the game as a logout does, which keeps a game in progress; returns once it has gone.
end_the_game() {
  kill -TERM "$pid"
  await gone || fail "the game did not end on SIGTERM"
}

gio launch "$entry" || fail "gio launch $entry failed"
started_window "gio launch $entry"
end_the_game

# A double-click in a file manager: gio opens the file with the MIME type's default application.
mkdir "$home/parties"
game=$home/parties/partie.varlune
cat >"$game" <<'EOF'
varlune-partie 1
# Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.
adversaire: deux joueurs
ouvre: bleu
trait: rouge
score-bleu: 2
score-rouge: 1
coups: 565
retablir:
fin
EOF
mime=$(gio mime application/x-varlune) || fail "gio mime application/x-varlune failed"
grep -q "^Default application for .*: $app_id.desktop" <<<"$mime" || fail "the game does not open game files: $mime"
gio open "$game" || fail "gio open $game failed"
started_window "gio open $game"
end_the_game
# The game it had on the board is the one kept at its end: the file's.
kept=$XDG_DATA_HOME/$app_id/partie-interrompue.varlune
[ -f "$kept" ] || fail "the game opened by a double-click was not the game on the board: nothing was kept"
for line in "coups: 565" "score-bleu: 2" "score-rouge: 1" "trait: rouge"; do
  grep -qx "$line" "$kept" || fail "the game kept is not the one opened (no \"$line\"): $(cat "$kept")"
done

# Removed, nothing of it is left, and the desktop no longer knows its files.
"${apt[@]}" purge varlune >"$home/purge.log" 2>&1 || fail "apt-get purge: $(cat "$home/purge.log")"
if dpkg-query -W -f='${Status}' varlune 2>/dev/null | grep -q installed; then fail "varlune is still installed"; fi
left=$(while read -r path; do [ -e "$path" ] && [ ! -d "$path" ] && echo "$path"; done <"$home/files" || true)
[ -z "$left" ] || fail "files left after removing the package: $left"
[ ! -d /usr/share/doc/varlune ] || fail "/usr/share/doc/varlune is left after removing the package"
[ ! -e /usr/share/mime/application/x-varlune.xml ] || fail "the MIME database still has application/x-varlune"
if grep -qs "$app_id" /usr/share/applications/mimeinfo.cache; then fail "mimeinfo.cache still names $app_id"; fi
echo "installed with apt-get, started from $entry, $game opened by gio open, removed: $(wc -l <"$home/files") paths gone"
