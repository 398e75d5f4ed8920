#!/usr/bin/env bash
# Installs the Debian packages of tools/deps.txt that are missing, and generates the locales the tests switch to
# (de_DE.UTF-8, which writes numbers with a decimal comma). As root it runs apt-get (one update first) and
# locale-gen; otherwise it prints the commands the user must run and fails. Quick when everything is present.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
locales=("de_DE.UTF-8")

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done < "$here/deps.txt"
if ((${#missing[@]} > 0)); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

# "locale -a" spells de_DE.UTF-8 as de_DE.utf8.
have="$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')"
absent=()
for name in "${locales[@]}"; do
    spelled="$(tr '[:upper:]' '[:lower:]' <<<"${name%.*}.utf8")"
    grep -qx "$spelled" <<<"$have" || absent+=("$name")
done
if ((${#absent[@]} > 0)); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Generating locales: ${absent[*]}"
        for name in "${absent[@]}"; do
            line="$name UTF-8"
            # Enable the commented-out line of /etc/locale.gen, or add it when the file has none.
            if grep -qx "# *$line" /etc/locale.gen 2>/dev/null; then
                sed -i "s/^# *$line\$/$line/" /etc/locale.gen
            elif ! grep -qx "$line" /etc/locale.gen 2>/dev/null; then
                echo "$line" >>/etc/locale.gen
            fi
        done
        locale-gen >/dev/null
    else
        echo "Missing locales. Run:" >&2
        for name in "${absent[@]}"; do
            echo "  sudo sed -i 's/^# *$name UTF-8\$/$name UTF-8/' /etc/locale.gen" >&2
        done
        echo "  sudo locale-gen" >&2
        exit 1
    fi
fi
