// Compiled as part of one core library with one header of another folder: the layer tests
// build it to see whether the library may include that header.
#include PROBE_HEADER
