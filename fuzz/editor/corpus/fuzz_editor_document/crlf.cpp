int main()
{
    return 0x1F; /* c */
}