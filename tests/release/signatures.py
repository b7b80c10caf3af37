"""What a release's signatures say of themselves, read from the signatures'
own bytes by Debian's libraries rather than from a tool's report: the
digest algorithms and the signing time of an Authenticode signature (a
PKCS#7 SignedData, as `osslsigncode extract-signature -pem` writes it, or
in DER), read by asn1crypto, and the digest algorithm of an OpenPGP signature (an
armored detached signature, as `gpg --armor --detach-sign` writes it),
read by GnuPG's own library, GPGME. Anything else is NotUnderstood.
"""
import tempfile

import gpg
from asn1crypto import algos, cms, core, pem


class NotUnderstood(Exception):
    """The bytes are not a signature of the form this reader reads."""


def _digest_name(name):
    """"SHA-256" for sha256 or SHA256, and so on; other names as they are."""
    name = name.upper()
    return f"{name[:3]}-{name[3:]}" if name.startswith("SHA") and name[3:].isdigit() else name


class SpcIndirectDataContent(core.Sequence):
    """What an Authenticode signature signs: the file's digest, in a
    DigestInfo after a description of the file."""
    _fields = [("data", core.Any), ("message_digest", algos.DigestInfo)]


AUTHENTICODE_CONTENT = "1.3.6.1.4.1.311.2.1.4"


def authenticode(data):
    """{"file digest", "signer digest", "signing time" (Unix seconds, or
    None)} of a PKCS#7 Authenticode signature with one signer, in PEM or
    in DER."""
    try:
        der = pem.unarmor(data)[2] if pem.detect(data) else data
        info = cms.ContentInfo.load(der, strict=True)
        if info["content_type"].native != "signed_data":
            raise NotUnderstood(f"no PKCS#7 signed data but {info['content_type'].native}")
        signed = info["content"]
        content = signed["encap_content_info"]
        if content["content_type"].dotted != AUTHENTICODE_CONTENT:
            raise NotUnderstood(f"signed content of type {content['content_type'].dotted}")
        indirect = content["content"].parse(SpcIndirectDataContent)
        file_digest = indirect["message_digest"]["digest_algorithm"]["algorithm"].native
        signers = signed["signer_infos"]
        if len(signers) != 1:
            raise NotUnderstood(f"{len(signers)} signers")
        signer = signers[0]
        signing_time = None
        for attribute in signer["signed_attrs"]:
            if attribute["type"].native == "signing_time":
                values = attribute["values"]
                if len(values) != 1:
                    raise NotUnderstood("a signing time of other than one value")
                signing_time = int(values[0].native.timestamp())
        return {"file digest": _digest_name(file_digest),
                "signer digest": _digest_name(signer["digest_algorithm"]["algorithm"].native),
                "signing time": signing_time}
    except (ValueError, TypeError, KeyError) as error:
        raise NotUnderstood(f"no Authenticode signature ({error})") from error


def openpgp_digest(armored, signed):
    """The digest algorithm of an armored detached OpenPGP signature of the
    bytes `signed`. The signature need not verify (the key may be missing):
    GPGME reports the digest of each signature it reads."""
    # A keyring of its own, empty: the digest is read all the same, and
    # the user's home is left as it was.
    with tempfile.TemporaryDirectory() as home, gpg.Context(home_dir=home) as context:
        try:
            _, result = context.verify(signed, signature=armored.encode())
        except gpg.errors.BadSignatures as bad:
            result = bad.result
        except gpg.errors.GPGMEError as error:
            raise NotUnderstood(f"no OpenPGP signature ({error})") from error
    if len(result.signatures) != 1:
        raise NotUnderstood(f"{len(result.signatures)} signatures")
    algorithm = result.signatures[0].hash_algo
    name = gpg.core.hash_algo_name(algorithm)
    return _digest_name(name) if name else f"algorithm {algorithm}"
