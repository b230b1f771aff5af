; Table displayer: moves up to 8 solid sprites of its own along the table every frame, as the sample animation
; does with this table as both its X and its Y source: sprite k shows entry (t + k * offset) mod n for X and the
; entry a quarter of the table further on for Y, t going up by one each frame. A key press returns to BASIC.
;
; Behind the program (placed there by the export): $10FC offset between sprites, $10FD/$10FE table length n,
; $10FF number of sprites, $1100 the low bytes of the n entries, $1100 + n their high bytes.

Offset     = $10FC
LengthLo   = $10FD
LengthHi   = $10FE
SpriteCount = $10FF
Table      = $1100

Pointers   = $02            ; X entry of sprite k at Pointers + 2k, Y entry at YPointers + 2k
YPointers  = Pointers + 16
High       = $22            ; the X entry's page in the high plane
EndHi      = $24            ; high byte of Table + n, where the low plane ends
ZpSize     = 35             ; $02..$24, kept on the stack while the program runs

Shape      = $3FC0          ; the sprite: pointer $FF, the last 64 bytes of the VIC bank

.include "kernal.inc"

.segment "LOADADDR"
        .word   $1000

.segment "CODE"
start:
        ldx     #<-ZpSize
:       lda     Pointers + ZpSize,x     ; zero-page addresses wrap: Pointers .. Pointers + ZpSize - 1
        pha
        inx
        bne     :-

        lda     #$FF                    ; a solid sprite, pointer $FF and colour 15 (light grey) for all eight
        ldx     #62
:       sta     Shape,x
        cpx     #8
        bcs     :+
        sta     $07F8,x
        sta     $D027,x
:       dex
        bpl     :--

        ; the first SpriteCount sprites on, none for an empty table (its pointers move on, never shown)
        lda     LengthLo
        ora     LengthHi
        beq     enable
        lda     #0
        ldx     SpriteCount
        beq     enable
:       sec
        rol
        dex
        bne     :-
enable: sta     $D015

        lda     LengthHi
        clc
        adc     #>Table
        sta     EndHi
        adc     #>(Table * 4) - >Table  ; C = 0. Sprite 0's Y at entry n / 4: Table + n / 4 = ($4400 + n) / 4
        lsr
        sta     YPointers + 1
        lda     LengthLo
        ror
        lsr     YPointers + 1
        ror
        sta     YPointers
        stx     Pointers                ; X = 0 = <Table: sprite 0's X at entry 0
        lda     #>Table
        sta     Pointers + 1
        ldx     #2                      ; every further sprite Offset entries after the one before
init:   cpx     #16
        beq     :+
        lda     Pointers - 2,x
        sta     Pointers,x
        lda     Pointers - 1,x
        sta     Pointers + 1,x
        ldy     Offset
        beq     :+
        jsr     advance
:       inx
        inx
        cpx     #32
        bne     init

        sei
        lda     #<irq
        sta     $0314
        lda     #>irq
        sta     $0315
        lda     #1
        sta     $D01A
        sta     $D012                   ; the step's line (raster line bit 8 stays 0, as the KERNAL set it)
        cli

wait:   jsr     GETIN
        beq     wait

        sei
        GiveInterruptBack
        cli
        ldx     #ZpSize - 1
:       pla
        sta     Pointers,x
        dex
        bpl     :-
        rts

; The raster interrupt places the sprites, then moves every entry on by one; the CIA timer interrupt, which stays
; on for the keyboard, goes to the KERNAL.
irq:    asl     $D019                   ; acknowledge; C = the VIC asked
        bcc     kernal
        ldy     LengthLo
        ldx     #14
place:  lda     (Pointers,x)
        sta     $D000,x
        lda     (YPointers,x)
        sta     $D001,x
        lda     Pointers,x              ; the high byte lies n = LengthHi * 256 + LengthLo bytes further on
        sta     High
        lda     Pointers + 1,x
        clc
        adc     LengthHi
        sta     High + 1
        lda     (High),y
        lsr                             ; C = ninth bit of X
        rol     $D010
        dex
        dex
        bpl     place
        ldx     #30
:       ldy     #1
        jsr     advance
        dex
        dex
        bpl     :-
        jmp     IrqReturn
kernal: jmp     KernalIrq

; Moves the entry pointer at Pointers + X on by Y (1..255) entries, from the low plane's end back to its start.
advance:
        inc     Pointers,x
        bne     :+
        inc     Pointers + 1,x
:       lda     Pointers,x
        cmp     LengthLo
        bne     :+
        lda     Pointers + 1,x
        cmp     EndHi
        bne     :+
        lda     #<Table
        sta     Pointers,x
        lda     #>Table
        sta     Pointers + 1,x
:       dey
        bne     advance
        rts
