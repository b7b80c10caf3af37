"""What a release's signatures say of themselves, read from the signatures'
own bytes rather than from a tool's report: the digest algorithms and the
signing time of an Authenticode signature (a PKCS#7 SignedData, as
`osslsigncode extract-signature` writes it in DER), and the digest
algorithm of an OpenPGP signature (an armored detached signature, as
`gpg --armor --detach-sign` writes it). Anything else is NotUnderstood.
"""
import base64
import calendar
import time


class NotUnderstood(Exception):
    """The bytes are not a signature of the form this reader reads."""


# Digest algorithms by their ASN.1 object identifiers and OpenPGP ids.
DIGEST_OIDS = {
    "1.3.14.3.2.26": "SHA-1",
    "2.16.840.1.101.3.4.2.1": "SHA-256",
    "2.16.840.1.101.3.4.2.2": "SHA-384",
    "2.16.840.1.101.3.4.2.3": "SHA-512",
    "1.2.840.113549.2.5": "MD5",
}
OPENPGP_DIGESTS = {1: "MD5", 2: "SHA-1", 3: "RIPEMD-160", 8: "SHA-256", 9: "SHA-384",
                   10: "SHA-512", 11: "SHA-224"}
SIGNED_DATA = "1.2.840.113549.1.7.2"
SIGNING_TIME = "1.2.840.113549.1.9.5"

SEQUENCE, SET, OID, UTC_TIME, GENERALIZED_TIME = 0x30, 0x31, 0x06, 0x17, 0x18


def _element(data, at):
    """(tag, contents, the offset after it) of the DER element at `at`."""
    if at + 2 > len(data):
        raise NotUnderstood("an element runs past the end")
    tag, length = data[at], data[at + 1]
    at += 2
    if length & 0x80:
        count = length & 0x7F
        if not 1 <= count <= 4 or at + count > len(data):
            raise NotUnderstood("a length that is no DER length")
        length = int.from_bytes(data[at:at + count], "big")
        at += count
    if at + length > len(data):
        raise NotUnderstood("an element runs past the end")
    return tag, data[at:at + length], at + length


def _elements(data):
    """The elements that make up a constructed element's contents."""
    found, at = [], 0
    while at < len(data):
        tag, contents, at = _element(data, at)
        found.append((tag, contents))
    return found


def _oid(contents):
    first, rest = divmod(contents[0], 40) if contents else (0, 0)
    parts, value = [min(first, 2), rest + 40 * max(first - 2, 0)], 0
    for byte in contents[1:]:
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            parts.append(value)
            value = 0
    return ".".join(map(str, parts))


def _expect(element, tag, what):
    if element[0] != tag:
        raise NotUnderstood(f"{what}: tag {element[0]:#x}, not {tag:#x}")
    return element[1]


def _algorithm(element, what):
    """The digest named by an AlgorithmIdentifier."""
    parts = _elements(_expect(element, SEQUENCE, what))
    if not parts:
        raise NotUnderstood(f"{what}: empty")
    oid = _oid(_expect(parts[0], OID, what))
    return DIGEST_OIDS.get(oid, oid)


def _time(element):
    tag, contents = element
    text = contents.decode("ascii", "replace")
    try:
        if tag == UTC_TIME:
            parsed = time.strptime(text, "%y%m%d%H%M%SZ")
        elif tag == GENERALIZED_TIME:
            parsed = time.strptime(text, "%Y%m%d%H%M%SZ")
        else:
            raise NotUnderstood(f"a signing time of tag {tag:#x}")
    except ValueError as error:
        raise NotUnderstood(f"a signing time of {text!r}") from error
    return calendar.timegm(parsed)


def authenticode(der):
    """{"file digest", "signer digest", "signing time" (Unix seconds, or
    None)} of a PKCS#7 Authenticode signature with one signer."""
    try:
        return _authenticode(der)
    except IndexError as error:
        raise NotUnderstood("a part that is missing") from error


def _authenticode(der):
    content_info = _elements(_expect(_element(der, 0)[:2], SEQUENCE, "ContentInfo"))
    if len(content_info) != 2 or _oid(_expect(content_info[0], OID, "content type")) != SIGNED_DATA:
        raise NotUnderstood("no PKCS#7 signed data")
    signed = _elements(_expect(_elements(content_info[1][1])[0], SEQUENCE, "SignedData"))
    if len(signed) < 4:
        raise NotUnderstood("a SignedData of fewer than four parts")
    # encapContentInfo: SpcIndirectDataContent, whose DigestInfo is the
    # digest of the file itself.
    encapsulated = _elements(_expect(signed[2], SEQUENCE, "encapContentInfo"))
    if len(encapsulated) != 2:
        raise NotUnderstood("no signed content")
    indirect = _elements(_expect(_elements(encapsulated[1][1])[0], SEQUENCE, "SpcIndirectData"))
    if len(indirect) != 2:
        raise NotUnderstood("an SpcIndirectDataContent of other than two parts")
    file_digest = _algorithm(_elements(_expect(indirect[1], SEQUENCE, "DigestInfo"))[0],
                             "the file's digest")
    signers = _elements(_expect(signed[-1], SET, "signerInfos"))
    if len(signers) != 1:
        raise NotUnderstood(f"{len(signers)} signers")
    signer = _elements(_expect(signers[0], SEQUENCE, "SignerInfo"))
    if len(signer) < 5:
        raise NotUnderstood("a SignerInfo of fewer than five parts")
    signer_digest = _algorithm(signer[2], "the signer's digest")
    signing_time = None
    if signer[3][0] == 0xA0:  # the authenticated attributes
        for attribute in _elements(signer[3][1]):
            parts = _elements(_expect(attribute, SEQUENCE, "an attribute"))
            if len(parts) == 2 and _oid(_expect(parts[0], OID, "an attribute")) == SIGNING_TIME:
                values = _elements(_expect(parts[1], SET, "the signing time"))
                if len(values) != 1:
                    raise NotUnderstood("a signing time of other than one value")
                signing_time = _time(values[0])
    return {"file digest": file_digest, "signer digest": signer_digest,
            "signing time": signing_time}


def openpgp_digest(armored):
    """The digest algorithm of an armored OpenPGP signature packet."""
    lines = [line.strip() for line in armored.splitlines()]
    try:
        start = lines.index("-----BEGIN PGP SIGNATURE-----")
        end = lines.index("-----END PGP SIGNATURE-----")
    except ValueError as error:
        raise NotUnderstood("no armored signature") from error
    body = lines[start + 1:end]
    while body and ":" in body[0]:  # armor headers
        body.pop(0)
    text = "".join(line for line in body if line and not line.startswith("="))
    try:
        packet = base64.b64decode(text, validate=True)
    except ValueError as error:
        raise NotUnderstood("armor that is no base64") from error
    if not packet or not packet[0] & 0x80:
        raise NotUnderstood("no OpenPGP packet")
    if packet[0] & 0x40:  # new format: the tag, then a length
        tag, first = packet[0] & 0x3F, packet[1] if len(packet) > 1 else 0
        header = 2 if first < 192 else 3 if first < 224 else 6
    else:  # old format: the tag and the length's size in the first byte
        tag, header = (packet[0] >> 2) & 0x0F, 1 + (1, 2, 4, 0)[packet[0] & 0x03]
    if tag != 2:
        raise NotUnderstood(f"a packet of tag {tag}, not a signature")
    body = packet[header:]
    if len(body) < 4 or body[0] not in (4, 5):
        raise NotUnderstood("a signature of a version other than 4 or 5")
    algorithm = body[3]
    return OPENPGP_DIGESTS.get(algorithm, f"algorithm {algorithm}")
