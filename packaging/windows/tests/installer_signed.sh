#!/usr/bin/env bash
# A signed build of the installer, with a throwaway self-signed certificate
# made here (its key behind a password, given as the build would get it):
# the installer, the uninstaller it writes, the program and a Qt library as
# installed all carry a signature that verifies against that certificate,
# and not against another. The usual build, given no certificate, signs
# nothing. A PKCS#12 file with its password in a file signs as well. The
# MSI signs and verifies the same way, and signing it twice at the release's
# time gives the same bytes.
#   installer_signed.sh INSTALLER PACKAGING_BUILD_DIR MSI
set -euo pipefail
installer=$1
build=$2
msi=$3
here=$(dirname "$0")

test_name=installer_signed
. "$here/wine_scratch.sh"

verify() { # FILE CERTIFICATE
  osslsigncode verify -CAfile "$2" -in "$1" >"$scratch/verify.log" 2>&1
}

verify "$installer" /dev/null || true
grep -q 'No signature found' "$scratch/verify.log" ||
  fail "the usual build's installer is signed"

for name in cert other; do
  openssl req -x509 -newkey rsa:2048 -days 2 -subj "/CN=Tiranel prueba $name" \
    -addext extendedKeyUsage=codeSigning -keyout "$scratch/$name.key" \
    -out "$scratch/$name.pem" -passout pass:clave-de-prueba 2>/dev/null ||
    fail "openssl cannot make a certificate"
done
export TIRANEL_SIGN_CERT=$scratch/cert.pem TIRANEL_SIGN_KEY=$scratch/cert.key
export TIRANEL_SIGN_PASSWORD=clave-de-prueba

cp -r "$build/stage" "$scratch/stage"
cmake -DSTAGE="$scratch/stage" -DSIGN="$here/../sign.sh" \
  -P "$here/../sign_stage.cmake" || fail "signing the staged files failed"
make_installer "$build" "$scratch/stage" "$scratch/setup.exe" \
  -DSIGN="$here/../sign.sh"
unset TIRANEL_SIGN_PASSWORD

prepare_windows
win "$scratch/setup.exe" /S || fail "the signed installer exited with $?"
for file in "$scratch/setup.exe" "$user_folder/Desinstalar.exe" \
  "$user_folder/ProyectoTiranel.exe" "$user_folder/Qt6Widgets.dll"; do
  verify "$file" "$scratch/cert.pem" ||
    { cat "$scratch/verify.log" >&2; fail "$(basename "$file") is not signed by the certificate"; }
  if verify "$file" "$scratch/other.pem"; then
    fail "$(basename "$file")'s signature verifies against another certificate"
  fi
done
echo "signed and verified: installer, uninstaller, program, Qt library"

# The same certificate and key as one PKCS#12 file, its password in a file.
printf '%s' clave-de-prueba >"$scratch/password"
openssl pkcs12 -export -in "$scratch/cert.pem" -inkey "$scratch/cert.key" \
  -passin pass:clave-de-prueba -passout pass:clave-de-prueba \
  -out "$scratch/cert.pfx" || fail "openssl cannot make a PKCS#12 file"
cp "$build/stage/ProyectoTiranel.exe" "$scratch/pfx.exe"
TIRANEL_SIGN_CERT=$scratch/cert.pfx TIRANEL_SIGN_KEY= \
  TIRANEL_SIGN_PASSWORD_FILE=$scratch/password \
  "$here/../sign.sh" "$scratch/pfx.exe" || fail "signing with a PKCS#12 file failed"
verify "$scratch/pfx.exe" "$scratch/cert.pem" ||
  { cat "$scratch/verify.log" >&2; fail "the PKCS#12 signature does not verify"; }
echo "signed and verified with a PKCS#12 file"

# The MSI, signed as the build signs it when given the certificate.
cp "$msi" "$scratch/first.msi"
verify "$scratch/first.msi" /dev/null || true
grep -q 'has no signature' "$scratch/verify.log" || fail "the usual build's MSI is signed"
cp "$msi" "$scratch/second.msi"
for copy in first second; do
  TIRANEL_SIGN_PASSWORD=clave-de-prueba SOURCE_DATE_EPOCH=1700000000 \
    "$here/../sign.sh" "$scratch/$copy.msi" || fail "signing the MSI failed"
done
verify "$scratch/first.msi" "$scratch/cert.pem" ||
  { cat "$scratch/verify.log" >&2; fail "the MSI's signature does not verify"; }
if verify "$scratch/first.msi" "$scratch/other.pem"; then
  fail "the MSI's signature verifies against another certificate"
fi
cmp -s "$scratch/first.msi" "$scratch/second.msi" ||
  fail "the MSI signed twice at the same release time differs"
echo "MSI signed and verified; signed twice, the same bytes"
