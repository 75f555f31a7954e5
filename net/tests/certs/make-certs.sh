#!/usr/bin/env bash
# Makes the TLS test certificates in DIR: a test CA, and server certificates signed by it for
# "localhost" (and 127.0.0.1), for another host name, and one long expired; plus a self-signed
# one outside the CA. Made at build time; the keys never leave the build folder.
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
rm -f index.txt* serial* ./*.pem
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1.key" 2>/dev/null; }
csr() { key "$1" && openssl req -new -key "$1.key" -out "$1.csr" -subj "/CN=$2" -addext "subjectAltName=$3"; }

key ca
openssl req -x509 -key ca.key -out ca.crt -days 3650 -subj "/CN=fightcore test CA"

cat >ca.cnf <<'CNF'
[ca]
default_ca = test
[test]
database = index.txt
serial = serial
new_certs_dir = .
certificate = ca.crt
private_key = ca.key
default_md = sha256
default_days = 3650
policy = any
copy_extensions = copy
unique_subject = no
x509_extensions = server
[any]
commonName = supplied
[server]
basicConstraints = CA:FALSE
extendedKeyUsage = serverAuth
CNF
touch index.txt
echo 1000 >serial
sign() { openssl ca -batch -notext -config ca.cnf -in "$1.csr" -out "$1.crt" "${@:2}" 2>/dev/null; }

csr localhost localhost "DNS:localhost,IP:127.0.0.1" && sign localhost
csr otherhost other.example "DNS:other.example" && sign otherhost
csr expired localhost "DNS:localhost,IP:127.0.0.1" && sign expired -startdate 20200101000000Z -enddate 20210101000000Z
key untrusted
openssl req -x509 -key untrusted.key -out untrusted.crt -days 3650 -subj "/CN=localhost" \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"
rm -f ./*.csr ./*.pem index.txt* serial*
