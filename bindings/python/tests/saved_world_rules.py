"""The saved-world format written out from its rules (little-endian, version 1), so that tests
can build the bytes a world must save to, alter saved bytes and seal them again, and work out a
state hash, all without the library."""
import struct

MAGIC = b"ORVWORLDSAVE"
HEADER_BYTES, BODY_BYTES, LINK_BYTES, CHECKSUM_BYTES = 64, 80, 32, 8
COUNTS_OFFSET = 24  # bodyCount, then linkCount: int32 each
MASK = 2**64 - 1
SEEDS = (0x243F6A8885A308D3, 0x13198A2E03707344, 0xA4093822299F31D0, 0x082EFA98EC4E6C89)
CANONICAL_NAN = 0x7FF8000000000000


def _rotl(value, bits):
    return ((value << bits) | (value >> (64 - bits))) & MASK


def _folded_product(a, b):
    product = a * b  # Python's integers hold the whole 128 bits
    return (product >> 64) ^ (product & MASK)


def _hash_words(words):
    lanes = list(SEEDS)
    for j in range(0, (len(words) + 1) // 2):
        first = words[2 * j]
        second = words[2 * j + 1] if 2 * j + 1 < len(words) else 0
        term = _folded_product(first ^ 0xA0761D6478BD642F, second ^ 0xE7037ED1A0B428DB)
        lanes[j % 4] = (_rotl(lanes[j % 4], 23) + term) & MASK
    h = len(words)
    for lane in lanes:
        h = _rotl(((h ^ lane) * 0x9E3779B97F4A7C15) & MASK, 29)
    h ^= h >> 33
    h = (h * 0xFF51AFD7ED558CCD) & MASK
    h ^= h >> 33
    h = (h * 0xC4CEB9FE1A85EC53) & MASK
    return h ^ (h >> 33)


def _words(data):
    return list(struct.unpack(f"<{len(data) // 8}Q", data))


def seal(unsealed):
    """The bytes with their checksum appended."""
    return unsealed + struct.pack("<Q", _hash_words(_words(unsealed)))


def reseal(saved):
    """Saved bytes whose checksum is made right again after a change."""
    return seal(saved[:-CHECKSUM_BYTES])


def saved_world(factors, bodies, links):
    """factors: damping, gravity state, direction, gravity; bodies: x, y, group, radius, prevX,
    prevY, velX, velY, weight, userValue each; links: first, second, mode, length each."""
    size = HEADER_BYTES + BODY_BYTES * len(bodies) + LINK_BYTES * len(links) + CHECKSUM_BYTES
    data = MAGIC + struct.pack("<IQii4d", 1, size, len(bodies), len(links), *factors)
    data += b"".join(struct.pack("<10d", *body) for body in bodies)
    data += b"".join(struct.pack("<4d", *link) for link in links)
    return seal(data)


def state_hash(saved):
    """The checksum of the saved form with every NaN double (all from offset 32 on) canonical."""
    words = _words(saved[:-CHECKSUM_BYTES])
    header_words = 4  # magic, version, size and counts: no doubles
    for i in range(header_words, len(words)):
        if words[i] & 0x7FF0000000000000 == 0x7FF0000000000000 and words[i] & (2**52 - 1):
            words[i] = CANONICAL_NAN
    return _hash_words(words)


def counts(saved):
    """(bodyCount, linkCount) of saved bytes."""
    return struct.unpack_from("<ii", saved, COUNTS_OFFSET)
