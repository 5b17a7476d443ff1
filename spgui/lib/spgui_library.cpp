// The special-pages library. Its parts are linked in whole; the exported
// entry points join them here as they are built.
