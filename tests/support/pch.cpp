// The translation unit that the suites' shared precompiled header is built
// from; it has no code of its own.
