import ctypes, ctypes.util
libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]
class Conv:
    def __init__(self, to, frm):
        self.h = libc.iconv_open(to.encode(), frm.encode())
        if self.h in (None, ctypes.c_void_p(-1).value): raise OSError("iconv_open %s->%s" % (frm, to))
    def __call__(self, data):
        libc.iconv(self.h, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        outbuf = ctypes.create_string_buffer(64)
        inp = ctypes.c_char_p(ctypes.addressof(inbuf)); inl = ctypes.c_size_t(len(data))
        outp = ctypes.c_char_p(ctypes.addressof(outbuf)); outl = ctypes.c_size_t(64)
        r = libc.iconv(self.h, ctypes.byref(inp), ctypes.byref(inl), ctypes.byref(outp), ctypes.byref(outl))
        if r == ctypes.c_size_t(-1).value or inl.value != 0: return None
        # flush
        r = libc.iconv(self.h, None, None, ctypes.byref(outp), ctypes.byref(outl))
        return outbuf.raw[:64 - outl.value]
def decoder(cs):
    c = Conv("UTF-32LE", cs)
    def dec(b):
        r = c(b)
        if r is None or len(r) != 4: return None
        return chr(int.from_bytes(r, "little"))
    return dec
def encoder(cs):
    c = Conv(cs, "UTF-32LE")
    def enc(ch):
        r = c(ord(ch).to_bytes(4, "little"))
        if r is None or len(r) != 2: return None
        return (r[0] << 8) | r[1]
    return enc
