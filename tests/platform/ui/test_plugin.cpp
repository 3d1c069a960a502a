// Loaded by the loader tests: one exported function with a known answer.
extern "C" __attribute__((visibility("default"))) int TestPluginAnswer(int x)
{
    return x * 2 + 1;
}
