// Owns the precompiled headers the tests share; never run.
int main()
{
    return 0;
}
