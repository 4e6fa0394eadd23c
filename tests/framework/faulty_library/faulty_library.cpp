// Stands for a sibling library with a bug.

extern "C" __declspec(dllexport) void WriteThrough(volatile int* address)
{
    *address = 1;
}
