// Placeholder until the command is written.
int main() { return 2; }
