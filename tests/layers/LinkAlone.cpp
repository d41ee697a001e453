// Linked whole with one library and only the libraries it may use: a call from that library into
// a folder it may not build on has no definition here, so the link fails and names it.
int main() { return 0; }
