"""The error of a refused restore: the library's ORV_RESTORE_ code, kept, and what it means."""
from . import constants as orv

REASONS = {
    orv.ORV_RESTORE_NOT_A_SAVED_WORLD: "not a saved world",
    orv.ORV_RESTORE_NEWER_FORMAT: "saved in a newer format than this library reads",
    orv.ORV_RESTORE_WRONG_SIZE: "truncated or too long",
    orv.ORV_RESTORE_CHECKSUM_MISMATCH: "the checksum does not match: the bytes were changed",
    orv.ORV_RESTORE_COUNTS_DO_NOT_FIT: "the body and link counts do not fit the size",
    orv.ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE:
        "a link's first, second or mode is not a 32-bit whole number",
    orv.ORV_RESTORE_OUT_OF_MEMORY: "no memory for the restored world",
}


class RestoreRefused(ValueError):
    """The library refused to restore a saved world and left the world as it was. code is its
    ORV_RESTORE_ code; the message says what it means."""

    def __init__(self, code):
        self.code = code
        reason = REASONS.get(code, "refused for a reason this package does not know")
        super().__init__(f"restore refused ({code}): {reason}")
