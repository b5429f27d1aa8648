// startonly: a program that ends as soon as it starts. The emulated build's set-up times its start,
// which is what every start costs on this machine in this run before a program's first line runs.

int main()
{
    return 0;
}
