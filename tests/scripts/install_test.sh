#!/usr/bin/env bash
# scripts/install on a build folder of its own making (the script copies
# files, whatever they hold): a new installation, an update, a workstation's
# settings, and the folders it must refuse -- one of another user's, one
# holding a link in place of one of its files.
# install_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: install_test.sh SOURCE_DIR}
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
# Another user (nobody) runs the script below: it runs a copy in this
# folder, which that user can enter wherever the checkout lives (a checkout
# under root's home cannot be entered), and from here, not from a working
# folder that user may not reach.
install=$work/install
cp -- "$src/scripts/install" "$install"
chmod 755 "$install"
cd "$work"
fails=0
passes=0
ok() { passes=$((passes + 1)); }
fail() { echo "FAIL: $*" >&2; fails=$((fails + 1)); }
check() { if eval "$1"; then ok; else fail "$2"; fi; }
mode() { stat -c %a -- "$1"; }
inode() { stat -c %i -- "$1"; }

# The build: the program, its library, the postal-code tool, the read-me and
# the template, the databases of a new installation and of the sample.
build=$work/build
mkdir -p "$build/bin" "$build/install-files" "$build/new-installation"
printf '#!/bin/sh\necho v1\n' > "$build/bin/gkuve"
printf 'lib v1' > "$build/bin/libconsiste.so"
printf '#!/bin/sh\necho cep\n' > "$build/bin/gkuve_cep"
chmod 755 "$build/bin/gkuve" "$build/bin/libconsiste.so" "$build/bin/gkuve_cep"
printf 'pdf v1' > "$build/install-files/Leia-me_Simplificado.pdf"
printf 'zip v1' > "$build/install-files/template_bd.zip"
for f in KUVE.GDB KUVEH.GDB CEP.GDB; do
  printf 'amostra %s' "$f" > "$build/install-files/$f"
  printf 'nova %s' "$f" > "$build/new-installation/$f"
done
chmod -R a+rX "$build"

# 1. A new installation, then an update after a new build.
inst=$work/clinica
bash "$install" "$build" "$inst" || fail "a new installation was refused"
check '[ "$(cat "$inst/KUVE.GDB")" = "nova KUVE.GDB" ]' "the new installation's databases"
check '[ "$(mode "$inst/KUVE.GDB")" = 600 ] && [ "$(mode "$inst/CEP.GDB")" = 600 ]' "databases 0600"
check '[ "$(mode "$inst/GKUVE.INI")" = 600 ] && grep -q "^Maquina=localhost" "$inst/GKUVE.INI"' "settings 0600, localhost"
check '[ "$(mode "$inst/gkuve")" = 755 ] && [ "$(mode "$inst/gkuve_cep")" = 755 ]' "programs 0755"
check '[ "$(mode "$inst/Leia-me_Simplificado.pdf")" = 644 ]' "read-me 0644"
check '[ -z "$(find "$inst" -name ".*" -newer "$build" ! -path "$inst")" ]' "no work file left"
echo "typed" >> "$inst/KUVE.GDB"
printf '[Servidor]\r\nMaquina=localhost\r\n; mine\r\n' > "$inst/GKUVE.INI"
before_ini=$(sha256sum < "$inst/GKUVE.INI"); before_db=$(sha256sum < "$inst/KUVE.GDB")
old_gkuve=$(inode "$inst/gkuve"); old_pdf=$(inode "$inst/Leia-me_Simplificado.pdf")
printf '#!/bin/sh\necho v2\n' > "$build/bin/gkuve"
printf 'pdf v2' > "$build/install-files/Leia-me_Simplificado.pdf"
bash "$install" "$build" "$inst" || fail "an update was refused"
check '[ "$(cat "$inst/Leia-me_Simplificado.pdf")" = "pdf v2" ] && grep -q v2 "$inst/gkuve"' "the update wrote the new files"
check '[ "$(inode "$inst/gkuve")" != "$old_gkuve" ] && [ "$(inode "$inst/Leia-me_Simplificado.pdf")" != "$old_pdf" ]' \
  "the update renamed new files into place"
check '[ "$(sha256sum < "$inst/GKUVE.INI")" = "$before_ini" ] && [ "$(sha256sum < "$inst/KUVE.GDB")" = "$before_db" ]' \
  "the update left the settings and the databases"

# 2. A workstation: refused without its server, written with it, never rewritten.
est=$work/estacao
if bash "$install" "$build" "$est" --estacao 2> "$work/err"; then fail "--estacao without --servidor was taken"; fi
check 'grep -q -- "--servidor HOST --pasta DIR" "$work/err"' "the refusal says what is missing"
check '[ ! -e "$est/GKUVE.INI" ] && [ ! -e "$est/gkuve" ]' "nothing written on the refusal"
if bash "$install" "$build" "$est" --estacao --servidor "a b" --pasta /srv/bd 2>/dev/null; then
  fail "a server name with a blank was taken"
fi
# The maintenance installation of a server: the server's folder opened by
# the program itself.
manut=$work/manutencao
bash "$install" "$build" "$manut" --estacao --servidor localhost --pasta /srv/gkuve-bd/ || fail "--servidor localhost"
check 'tr -d "\r" < "$manut/GKUVE.INI" | grep -qx "Maquina=localhost" && [ ! -e "$manut/KUVE.GDB" ]' \
  "the maintenance installation opens the server's folder, with no database of its own"
bash "$install" "$build" "$est" --estacao --servidor 127.0.0.1 --pasta /srv/gkuve-bd || fail "--estacao with its server"
check 'tr -d "\r" < "$est/GKUVE.INI" | grep -qx "Maquina=127.0.0.1"' "the workstation names its server"
check 'tr -d "\r" < "$est/GKUVE.INI" | grep -A1 -x "\[PastaBD\]" | grep -qx "Pasta=/srv/gkuve-bd/"' \
  "the workstation names the databases' folder"
check '[ "$(mode "$est/GKUVE.INI")" = 600 ] && [ ! -e "$est/KUVE.GDB" ] && [ ! -e "$est/CEP.GDB" ]' \
  "a workstation has no database"
before_ini=$(sha256sum < "$est/GKUVE.INI")
bash "$install" "$build" "$est" --estacao --servidor 10.9.9.9 --pasta /outra 2>/dev/null || fail "a workstation's update"
bash "$install" "$build" "$est" --estacao || fail "a workstation's update without the server"
check '[ "$(sha256sum < "$est/GKUVE.INI")" = "$before_ini" ]' "an existing GKUVE.INI is never rewritten"

if [ "$(id -u)" = 0 ]; then
  # 3. Root over a folder of another user's: refused, nothing changed.
  alheia=$work/alheia
  bash "$install" "$build" "$alheia"
  chown -R nobody: "$alheia"
  list_before=$(ls -li --time-style=full-iso "$alheia")
  printf '#!/bin/sh\necho v3\n' > "$build/bin/gkuve"
  if bash "$install" "$build" "$alheia" 2> "$work/err"; then fail "root updated a folder of another user's"; fi
  check 'grep -q "belongs to user nobody" "$work/err"' "the refusal names the owner"
  check '[ "$(ls -li --time-style=full-iso "$alheia")" = "$list_before" ]' "nothing changed in the other user's folder"

  # 4. A folder of root's holding a link (planted by someone who could
  #    write there) in place of the read-me, then of the program: refused,
  #    nothing written through the link.
  alvo=$work/somente-root
  printf 'segredo' > "$alvo"; chmod 600 "$alvo"
  comlink=$work/comlink
  bash "$install" "$build" "$comlink"
  for name in Leia-me_Simplificado.pdf gkuve libconsiste.so; do
    saved=$work/saved; mv "$comlink/$name" "$saved"
    ln -s "$alvo" "$comlink/$name"
    if bash "$install" "$build" "$comlink" 2> "$work/err"; then fail "a link in place of $name was written through"; fi
    check 'grep -q "is a link" "$work/err"' "the refusal names the link ($name)"
    check '[ "$(cat "$alvo")" = segredo ] && [ "$(mode "$alvo")" = 600 ]' "the link's target untouched ($name)"
    check '[ -L "$comlink/$name" ]' "the link left as it was ($name)"
    rm "$comlink/$name"; mv "$saved" "$comlink/$name"
  done
  # The settings and the databases are never written where a name exists:
  # a link there is left alone, and so is its target.
  for name in GKUVE.INI KUVE.GDB; do
    saved=$work/saved; mv "$comlink/$name" "$saved"
    ln -s "$alvo" "$comlink/$name"
    bash "$install" "$build" "$comlink" || fail "an update with a link in place of $name"
    check '[ "$(cat "$alvo")" = segredo ] && [ "$(mode "$alvo")" = 600 ] && [ -L "$comlink/$name" ]' \
      "a link in place of $name left alone, its target untouched"
    rm "$comlink/$name"; mv "$saved" "$comlink/$name"
  done
  # The same for a file of another user's in root's folder.
  chown nobody: "$comlink/template_bd.zip"
  if bash "$install" "$build" "$comlink" 2>/dev/null; then fail "a file of another user's was replaced"; fi
  chown root: "$comlink/template_bd.zip"
  # The installation folder itself given as a link.
  ln -s "$comlink" "$work/atalho"
  if bash "$install" "$build" "$work/atalho" 2>/dev/null; then fail "a link as the installation folder was taken"; fi

  # 5. The owner, not root: a build file the owner cannot read stops the
  #    run before anything is written; then lays out and updates by rename.
  propria=$work/propria
  mkdir "$propria"; chown nobody: "$propria"
  chmod 600 "$build/install-files/template_bd.zip"
  if runuser -u nobody -- bash "$install" "$build" "$propria" 2> "$work/err"; then fail "an unreadable build file was taken"; fi
  check 'grep -q "cannot read" "$work/err" && [ -z "$(ls -A "$propria")" ]' "an unreadable build file: told, nothing written"
  chmod 644 "$build/install-files/template_bd.zip"
  rmdir "$propria"
  propria=$work/propria
  mkdir "$propria"; chown nobody: "$propria"
  runuser -u nobody -- bash "$install" "$build" "$propria" || fail "the owner's own installation was refused"
  check '[ "$(stat -c %U "$propria/gkuve")" = nobody ] && [ "$(stat -c %U "$propria/KUVE.GDB")" = nobody ]' \
    "the owner's files are the owner's"
  old_gkuve=$(inode "$propria/gkuve")
  printf '#!/bin/sh\necho v4\n' > "$build/bin/gkuve"
  runuser -u nobody -- bash "$install" "$build" "$propria" || fail "the owner's update was refused"
  check 'grep -q v4 "$propria/gkuve" && [ "$(inode "$propria/gkuve")" != "$old_gkuve" ]' "the owner's update by rename"
else
  echo "not root: the checks of other users' folders were not run"
fi

echo "$passes passed, $fails failed"
[ "$fails" = 0 ]
