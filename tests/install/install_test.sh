#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves it elsewhere, makes it
# read-only and starts the installed program there as a user would: through
# a link to the launcher, from another folder, with a home of its own. The
# program must run from its program folder and keep its settings and data in
# the user's folders.
set -euo pipefail
cmake=$1
build=$2

tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$tmp/stage
DESTDIR= "$cmake" --install "$build" --prefix "$stage" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }

# ---- the installed files, nothing more ----
expected="bin/orvista
lib/orvista/liborvgen.so
lib/orvista/liborvimg.so
lib/orvista/liborvlng.so
lib/orvista/liborvwav.so
lib/orvista/orvista
lib/orvista/orvlink
lib/orvista/pvxsim
share/applications/orvista.desktop
share/icons/hicolor/scalable/apps/orvista.svg"
got=$(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\./||' | grep -v '^lib/orvista/help/' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files differ:"$'\n'"$got"
for f in bin/orvista lib/orvista/orvista lib/orvista/orvlink lib/orvista/pvxsim; do
  [ -x "$stage/$f" ] || fail "$f is not executable"
done
# The help folder beside the program, with its pages and the search's index.
for f in index.html keywords.html search.html search.js words.js style.css topics.txt; do
  [ -s "$stage/lib/orvista/help/$f" ] || fail "help/$f is not installed"
done
grep -q '<svg' "$stage/share/icons/hicolor/scalable/apps/orvista.svg" || fail "the icon is no SVG picture"

desktop=$stage/share/applications/orvista.desktop
grep -qx "Exec=\"$stage/bin/orvista\" %f" "$desktop" || fail "desktop entry does not start the launcher: $(grep '^Exec' "$desktop")"
grep -qx 'Icon=orvista' "$desktop" || fail "desktop entry names another icon"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/setup installs it)"
desktop-file-validate "$desktop" || fail "desktop entry is not valid"
# The launcher finds the program relative to itself, not in the build tree.
if grep -qF "$build" "$stage/bin/orvista"; then fail "the launcher names the build tree"; fi

# ---- started from a moved, read-only installation ----
prefix=$tmp/prefix
mv "$stage" "$prefix"
chmod -R a-w "$prefix"
before=$(cd "$prefix" && find . | LC_ALL=C sort)

home=$tmp/home
mkdir -p "$home/bin" "$tmp/elsewhere" "$tmp/t"
ln -s "$prefix/bin/orvista" "$home/bin/orvista"
settings=$home/config/orvista/Orvista.ini
log=$tmp/dialogs.log
(
  cd "$tmp/elsewhere"
  exec env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" TMPDIR="$tmp/t" \
    QT_QPA_PLATFORM=offscreen ORVISTA_DIALOG_LOG="$log" "$home/bin/orvista"
) >"$tmp/out.log" 2>&1 &
pid=$!

# The program keeps running with its main window; the connection dialog it
# opens at start writes the dataset folder into the settings as it closes.
for _ in $(seq 600); do
  [ -s "$settings" ] && grep -q '^DsPath=' "$settings" && break
  [ -e "$prefix/lib/orvista/Orvista.ini" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
  status=0
  wait "$pid" || status=$?
  pid=
  cat "$tmp/out.log" "$log" 2>/dev/null || true
  fail "the installed program ended by itself (exit code $status)"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

[ -f "$log" ] || fail "no dialog was shown"
head -n 1 "$log" | grep -q '^FmLogo' || { cat "$log"; fail "no splash window first"; }
grep -q '^FmCom' "$log" || { cat "$log"; fail "no connection dialog"; }
if grep -q '^MsgBox' "$log"; then cat "$log"; fail "a message box was shown"; fi
[ -f "$settings" ] || fail "no settings file in the user's folder"
tr -d '\r' <"$settings" | grep -qx "DsPath=$home/data/orvista/" || { cat "$settings"; fail "the dataset folder is not the user's data folder"; }
[ -d "$home/data/orvista" ] || fail "no data folder in the user's folder"
after=$(cd "$prefix" && find . | LC_ALL=C sort)
[ "$before" = "$after" ] || fail "the program wrote into its installation:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
echo "installed program runs from $prefix with its settings in $home/config/orvista"
