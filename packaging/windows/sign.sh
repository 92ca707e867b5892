#!/usr/bin/env bash
# Signs Windows programs and libraries in place (Authenticode, SHA-256, with
# osslsigncode) and checks each signature against the certificate:
#   sign.sh FILE...
# The certificate and its key come from the environment, never from the
# command line (which build logs show):
#   TIRANEL_SIGN_CERT           the certificate, with its chain (PEM or DER),
#                               or a PKCS#12 file (.pfx, .p12) holding the key
#   TIRANEL_SIGN_KEY            its private key (PEM or DER), unless PKCS#12
#   TIRANEL_SIGN_PASSWORD_FILE  a file holding the key's password, or
#   TIRANEL_SIGN_PASSWORD       the password itself, if the key has one
#   TIRANEL_SIGN_TIMESTAMP_URL  an RFC 3161 timestamp server, so signatures
#                               stay valid after the certificate expires
#   SOURCE_DATE_EPOCH           without a timestamp server, the signing time
#                               written (a release's commit time)
# A file is replaced only once its signed copy is complete. Exit code 1 when
# anything fails, with osslsigncode's own output.
set -euo pipefail

cert=${TIRANEL_SIGN_CERT:?TIRANEL_SIGN_CERT names no certificate}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

case $cert in
  *.pfx | *.p12 | *.PFX | *.P12) credentials=(-pkcs12 "$cert") ;;
  *) credentials=(-certs "$cert" -key "${TIRANEL_SIGN_KEY:?TIRANEL_SIGN_KEY names no key}") ;;
esac
password_file=${TIRANEL_SIGN_PASSWORD_FILE:-}
if [ -z "$password_file" ] && [ -n "${TIRANEL_SIGN_PASSWORD:-}" ]; then
  password_file=$tmp/password
  (umask 077 && printf '%s' "$TIRANEL_SIGN_PASSWORD" >"$password_file")
fi
if [ -n "$password_file" ]; then
  credentials+=(-readpass "$password_file")
fi
timestamp=()
if [ -n "${TIRANEL_SIGN_TIMESTAMP_URL:-}" ]; then
  timestamp=(-ts "$TIRANEL_SIGN_TIMESTAMP_URL")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  # A release without a timestamp server: the signing time is the commit's,
  # so that signing the same file twice gives the same bytes.
  timestamp=(-time "$SOURCE_DATE_EPOCH")
fi

# The signatures are checked against the system's trusted roots plus the
# certificate itself (a self-signed one is then its own root).
if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
  cat /etc/ssl/certs/ca-certificates.crt >"$tmp/roots.pem"
fi
case $cert in
  *.pfx | *.p12 | *.PFX | *.P12)
    passin=pass:
    [ -n "$password_file" ] && passin=file:$password_file
    openssl pkcs12 -in "$cert" -nokeys -passin "$passin" >>"$tmp/roots.pem" ;;
  *)
    format=DER
    grep -q -- '-----BEGIN' "$cert" && format=PEM
    openssl x509 -in "$cert" -inform "$format" >>"$tmp/roots.pem" ;;
esac

for file in "$@"; do
  signed=$file.signing
  osslsigncode sign "${credentials[@]}" "${timestamp[@]}" -h sha256 \
    -n Tiranel -in "$file" -out "$signed" >"$tmp/log" 2>&1 ||
    { cat "$tmp/log" >&2; rm -f "$signed"; echo "sign.sh: cannot sign $file" >&2; exit 1; }
  osslsigncode verify -CAfile "$tmp/roots.pem" -in "$signed" >"$tmp/log" 2>&1 ||
    { cat "$tmp/log" >&2; rm -f "$signed"; echo "sign.sh: the signature of $file does not verify" >&2; exit 1; }
  mv "$signed" "$file"
done
