// Gives the fixture library "high" something to compile; the link check never builds it.
int HighFixture() { return 0; }
