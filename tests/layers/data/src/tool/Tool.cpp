// Gives the fixture library "tool" something to compile; the link check never builds it.
int ToolFixture() { return 0; }
