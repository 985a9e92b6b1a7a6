// The object that carries a precompiled header (qe_precompiled_headers in cmake/QeTargets.cmake).
