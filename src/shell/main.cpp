// Program entry. Start-up, the game loop and shutdown belong to the main window.
int main(int argc, char** argv) { return 0; }
