"""Throwaway keys for the signing checks, made with Debian's openssl and
gpg: a certificate authority, a code-signing certificate under it in a
PKCS#12 file whose password is in a file of its own, and an OpenPGP key
in a scratch GnuPG home."""
import subprocess
import sys

PASSWORD = "throwaway password made for this test"


def run(*args, env=None, cwd=None):
    """A command's exit status and what it said."""
    done = subprocess.run([str(a) for a in args], capture_output=True, text=True, env=env,
                          cwd=cwd, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout + done.stderr


def must(*args, **kwargs):
    status, said = run(*args, **kwargs)
    if status != 0:
        sys.exit(f"FAIL: {' '.join(map(str, args))} ended with {status}:\n{said}")
    return said


def make_ca(folder, name):
    key, cert = folder / f"{name}.key", folder / f"{name}.pem"
    must("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
         "-days", "2", "-subj", f"/CN={name}", "-addext", "basicConstraints=critical,CA:TRUE",
         "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, cert


def make_code_signing(folder, ca_key, ca_cert, name="signer", export=(), password=True):
    """A PKCS#12 file of a code-signing certificate, its chain and its key,
    and the file holding its password (None for a file with none);
    `export`: more of openssl pkcs12's options (its ciphers, say)."""
    key, request, cert = folder / f"{name}.key", folder / f"{name}.csr", folder / f"{name}.pem"
    extensions = folder / f"{name}.ext"
    extensions.write_text("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                          "extendedKeyUsage=codeSigning\n")
    must("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request,
         "-subj", "/CN=Termwise test signer")
    must("openssl", "x509", "-req", "-in", request, "-CA", ca_cert, "-CAkey", ca_key,
         "-CAcreateserial", "-days", "2", "-extfile", extensions, "-out", cert)
    pfx = folder / f"{name}.pfx"
    passout = "pass:"
    if password:
        password = folder / f"{name}-password"
        password.write_text(PASSWORD + "\n")
        passout = f"file:{password}"
    must("openssl", "pkcs12", "-export", *export, "-inkey", key, "-in", cert,
         "-certfile", ca_cert, "-out", pfx, "-passout", passout)
    return pfx, password or None


def make_openpgp_key(home, env):
    home.mkdir(mode=0o700)
    uid = "Termwise test signer <signer@termwise.invalid>"
    must("gpg", "--batch", "--pinentry-mode", "loopback", "--passphrase", "",
         "--quick-generate-key", uid, "ed25519", "sign", "1d", env=env)
    keyring = home.parent / "signer-keyring.gpg"
    keyring.write_bytes(subprocess.run(["gpg", "--export", uid], env=env, check=True,
                                       capture_output=True).stdout)
    return uid, keyring
