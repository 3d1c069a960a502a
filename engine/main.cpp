// vivarn: the engine's process entry.
int main()
{
    return 0;
}
